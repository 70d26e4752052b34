#pragma once
#include <filesystem>
#include <string>

#include "convert/failure.h"
#include "convert/gauge_choice.h"
#include "convert/timed_rows.h"
#include "input/text_encoding.h"
#include "render/frame_style.h"
#include "render/frame_surface.h"
#include "video/film.h"

// What became of a preview: `failure` is None when the PNG was written.
struct PreviewOutcome {
  Failure failure = Failure::None;
  std::string reason;      // the technical cause of a failure
  long long dataRows = 0;  // with NoSuchRow: how many data rows the file has
};

// Draws the frame of data row `row` (from 1, counting the rows that make frames) of a chart
// data file read in `encoding` on a surface from `makeSurface`, exactly as a video drawn in
// `style` with the columns `gauges` shows it at that row's moment, and writes it as a PNG with its alpha (straight, as
// PNG has it). The PNG replaces any file of that name; the caller decides whether one may be
// replaced.
PreviewOutcome writePreview(const std::filesystem::path& input, TextEncoding encoding,
                            long long row, const std::filesystem::path& png,
                            const FrameSurfaceFactory& makeSurface, const FrameStyle& style = {},
                            const GaugeChoice& gauges = {});

// The moment a preview of a file with a time column shows: the video's frame at `moment` (on
// the column's clock), the data moved by `offset` as in the video, glided as `glide` says.
struct PreviewMoment {
  TimeColumn column;
  std::int64_t rowInterval = 1'000'000;  // without a time column: the rows' interval
  std::int64_t moment = 0;
  std::int64_t offset = 0;
  RowGlide glide;
};

// The same for the frame at a moment; over `film`'s picture of that moment when there is one
// (a PNG of the picture's size, the gauges centred on it).
PreviewOutcome writePreviewAt(const std::filesystem::path& input, TextEncoding encoding,
                              const PreviewMoment& at, const std::filesystem::path& png,
                              const FrameSurfaceFactory& makeSurface, const FrameStyle& style,
                              const FilmPicture* film = nullptr, const GaugeChoice& gauges = {});
