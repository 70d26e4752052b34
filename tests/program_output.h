#pragma once
// What the tests of the command line look for in the program's output and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/media_probe.h"

// Whether `text` (a message, a listing) holds `part`.
inline bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every frame of a video, or a PNG's picture, as ffmpeg decodes them: top-down BGRA rows one
// after another.
inline std::string pixelsOf(const std::filesystem::path& file) {
  std::string bytes, err;
  EXPECT_TRUE(decodeFrames(file, &bytes, &err)) << err;
  return bytes;
}
