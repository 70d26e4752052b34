#pragma once
#include <filesystem>
#include <string>

#include "render/frame_surface.h"

// Draws the frame of data row `row` (from 1, counting the rows that make frames) of a chart
// data file on a surface from `makeSurface`, exactly as the video shows it, and writes it as a
// PNG with its alpha. False and a reason when the file cannot be read, has fewer rows, or the
// PNG cannot be written.
bool writePreview(const std::filesystem::path& input, long long row,
                  const std::filesystem::path& png, const FrameSurfaceFactory& makeSurface,
                  std::string* err);
