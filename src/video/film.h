#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "video/frame_rate.h"
#include "video/video_output.h"

// What a film says of itself, for a video to line up with it frame for frame.
struct FilmFacts {
  int width = 0;
  int height = 0;
  // The video stream's frame rate, exact, as a ratio (30000/1001).
  FrameRate rate;
  // The video stream's frames: the count its container states, else its duration × rate
  // rounded to the nearest frame.
  std::int64_t frames = 0;
  // From the first frame to the end of the last, in microseconds.
  std::int64_t durationMicros = 0;
  // Where the moment of the first frame comes from: the container's creation time (a date and
  // time in UTC), a time-of-day timecode (time of day only), or nowhere.
  enum class StartFrom { CreationTime, Timecode, None };
  StartFrom startFrom = StartFrom::None;
  // CreationTime: UTC date and time (zoneMinutes 0). Timecode: the time of day the timecode
  // names at the film's rate (hasDate false; "HH:MM:SS:FF", or ";FF" for drop-frame).
  std::optional<VideoStart> start;
};

// Reads the facts of the film at `film`. None with a reason (the file cannot be opened, holds
// no video stream, FFmpeg's own words) when it cannot; the Windows build reads no film.
std::optional<FilmFacts> readFilm(const std::filesystem::path& film, std::string* err);

// A film's picture: `width` × `height` pixels, rows top-down, each pixel the bytes blue, green,
// red, alpha as one word 0xAARRGGBB (blue in its lowest byte); colours straight, alpha 255
// throughout for a film without alpha.
struct FilmPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The picture the film shows `micros` microseconds after its first frame: the last frame whose
// time is at or before that moment (the first frame before it, the last one past the end).
// None with a reason when the film cannot be opened or decoded.
std::optional<FilmPicture> filmPictureAt(const std::filesystem::path& film, std::int64_t micros,
                                         std::string* err);
