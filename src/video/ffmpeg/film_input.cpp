/*
 * Opens a film with FFmpeg and picks the stream and decoder to read it with. openDemuxer must come
 * first, since findVideo chooses among the streams it has found. The result is handed out only
 * when both succeed; a demuxer opened before a failure is closed by the local FilmInput.
 */
#include "video/ffmpeg/film_input.h"

#include "video/ffmpeg/av_reason.h"

namespace {

bool openDemuxer(const std::filesystem::path& film, FilmInput* in, std::string* err) {
  AVFormatContext* opened = nullptr;
  int rc = avformat_open_input(&opened, film.c_str(), nullptr, nullptr);
  if (rc < 0) {
    *err = avReason("cannot open the film " + film.string(), rc);
    return false;
  }
  in->demuxer.reset(opened);
  // Some formats tell the facts of their streams only in the packets, so this reads some of them
  // ahead; findVideo relies on what it fills in.
  rc = avformat_find_stream_info(opened, nullptr);
  if (rc >= 0) return true;
  *err = avReason("cannot read the streams of the film " + film.string(), rc);
  return false;
}

// A stream of moving pictures: a cover picture stored as a video stream is none.
bool isVideo(const AVStream& stream) {
  return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
         !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

bool findVideo(const std::filesystem::path& film, FilmInput* in, std::string* err) {
  AVFormatContext* d = in->demuxer.get();
  const int best = av_find_best_stream(d, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  // FFmpeg's best stream may still be a cover picture; then the first stream that isVideo accepts
  // is taken instead.
  if (best >= 0 && isVideo(*d->streams[best])) in->video = d->streams[best];
  for (unsigned i = 0; !in->video && i < d->nb_streams; ++i)
    if (isVideo(*d->streams[i])) in->video = d->streams[i];
  if (!in->video) {
    *err = "the film " + film.string() + " has no video stream";
    return false;
  }
  in->decoder = avcodec_find_decoder(in->video->codecpar->codec_id);
  if (in->decoder) return true;
  *err = "the video of the film " + film.string() + " (" +
         avcodec_get_name(in->video->codecpar->codec_id) + ") cannot be decoded by this build";
  return false;
}

}  // namespace

bool openFilm(const std::filesystem::path& film, FilmInput* out, std::string* err) {
  AvLogCapture log;
  FilmInput in;
  if (!openDemuxer(film, &in, err) || !findVideo(film, &in, err)) return false;
  *out = std::move(in);
  return true;
}
