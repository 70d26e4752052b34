#pragma once
#include <filesystem>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// A film opened for reading: its demuxer, with the streams' facts read, and its video stream.
struct FilmInput {
  struct Closer {
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
  };
  std::unique_ptr<AVFormatContext, Closer> demuxer;
  AVStream* video = nullptr;
  const AVCodec* decoder = nullptr;  // one of this build's FFmpeg for the video stream
};

// Opens the film at `film` and finds its video stream (FFmpeg's choice of the best, never a
// cover picture) and a decoder for it. False with the reason when the file cannot be opened
// or read, holds no video stream, or its video has no decoder in this build.
bool openFilm(const std::filesystem::path& film, FilmInput* out, std::string* err);
