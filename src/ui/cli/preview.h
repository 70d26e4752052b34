#pragma once
#include <filesystem>
#include <string>

// Draws the frame of data row `row` (from 1) of a chart data file and writes it as a PNG with
// its alpha. False and a reason when the file cannot be read, has fewer rows, or the PNG
// cannot be written.
bool writePreview(const std::filesystem::path& input, long long row,
                  const std::filesystem::path& png, std::string* err);
