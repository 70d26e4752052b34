#pragma once
#include <filesystem>
#include <string>

#include "convert/failure.h"
#include "input/text_encoding.h"
#include "render/frame_style.h"
#include "render/frame_surface.h"

// What became of a preview: `failure` is None when the PNG was written.
struct PreviewOutcome {
  Failure failure = Failure::None;
  std::string reason;      // the technical cause of a failure
  long long dataRows = 0;  // with NoSuchRow: how many data rows the file has
};

// Draws the frame of data row `row` (from 1, counting the rows that make frames) of a chart
// data file read in `encoding` on a surface from `makeSurface`, exactly as a video drawn in
// `style` shows it at that row's moment, and writes it as a PNG with its alpha (straight, as
// PNG has it). The PNG replaces any file of that name; the caller decides whether one may be
// replaced.
PreviewOutcome writePreview(const std::filesystem::path& input, TextEncoding encoding,
                            long long row, const std::filesystem::path& png,
                            const FrameSurfaceFactory& makeSurface, const FrameStyle& style = {});
