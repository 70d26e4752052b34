#pragma once
#include <cstdint>
#include <string>

#include "video/ffmpeg/av_ptr.h"
#include "video/ffmpeg/film_input.h"

// The pictures of a film's video decoded in order, from its start or from the key frame
// before a moment. Times are microseconds after the first frame.
class FilmFrames {
 public:
  // Takes the opened film and starts its video's decoder. False with the reason.
  static bool open(FilmInput in, FilmFrames* out, std::string* err);

  // Goes back to the last key frame at or before `micros` (to the start for 0 or less); the
  // next pictures are those from there on. False with the reason when the film cannot seek
  // (a film read from its start on needs no seek to its start).
  bool seek(std::int64_t micros, std::string* err);
  // The next picture into `picture`. False at the end of the video (`err` untouched) or with
  // the reason when the film cannot be read or decoded.
  bool next(AVFrame* picture, std::string* err);
  // The picture's time, rounded to the nearest microsecond.
  std::int64_t microsOf(const AVFrame& picture) const;

 private:
  bool sendPacket(std::string* err);

  FilmInput in_;
  AvPtr<AVCodecContext> decoder_;
  AvPtr<AVPacket> packet_;
  std::int64_t first_ = 0;  // the first frame's time in the stream's time base
  bool read_ = false;      // packets were read since the film was opened
  bool draining_ = false;  // the demuxer has no more packets; the decoder gives what it holds
};
