/*
 * Decodes a film's video picture by picture. next asks the decoder for a picture and, while it has
 * none, lets sendPacket feed it one more packet, until the demuxer ends and the decoder is
 * drained. seek moves the demuxer and empties the decoder, so that the next pictures come from the
 * new place. Times go in and out as microseconds after first_, while the demuxer counts in the
 * stream's time base.
 */
#include "video/ffmpeg/film_frames.h"

#include "video/ffmpeg/av_reason.h"

namespace {

constexpr AVRational kMicros{1, 1'000'000};

bool startDecoder(const FilmInput& in, AvPtr<AVCodecContext>* decoder, std::string* err) {
  decoder->reset(avcodec_alloc_context3(in.decoder));
  int rc = *decoder ? avcodec_parameters_to_context(decoder->get(), in.video->codecpar)
                    : AVERROR(ENOMEM);
  if (rc >= 0) {
    (*decoder)->pkt_timebase = in.video->time_base;
    rc = avcodec_open2(decoder->get(), in.decoder, nullptr);
  }
  if (rc >= 0) return true;
  *err = avReason(std::string("cannot start the ") + in.decoder->name + " decoder of the film",
                  rc);
  return false;
}

// Only the video's packets are read.
void discardOtherStreams(const FilmInput& in) {
  for (unsigned i = 0; i < in.demuxer->nb_streams; ++i)
    if (in.demuxer->streams[i] != in.video) in.demuxer->streams[i]->discard = AVDISCARD_ALL;
}

}  // namespace

bool FilmFrames::open(FilmInput in, FilmFrames* out, std::string* err) {
  AvLogCapture log;
  FilmFrames frames;
  if (!startDecoder(in, &frames.decoder_, err)) return false;
  frames.packet_.reset(av_packet_alloc());
  if (!frames.packet_) {
    *err = avReason("cannot make room for a packet", AVERROR(ENOMEM));
    return false;
  }
  discardOtherStreams(in);
  frames.first_ = in.video->start_time != AV_NOPTS_VALUE ? in.video->start_time : 0;
  frames.in_ = std::move(in);
  *out = std::move(frames);
  return true;
}

bool FilmFrames::seek(std::int64_t micros, std::string* err) {
  if (micros <= 0 && !read_) return true;
  AvLogCapture log;
  // Rounded up because microsOf rounds to the nearest: in a 1/30000 base tick 1 is reported as 33
  // microseconds, which is 0.99 ticks on the way back, and rounding down would miss a key frame at
  // tick 1.
  const std::int64_t at =
      first_ + (micros > 0 ? av_rescale_q_rnd(micros, kMicros, in_.video->time_base,
                                              AV_ROUND_UP)
                           : 0);
  const int rc = av_seek_frame(in_.demuxer.get(), in_.video->index, at, AVSEEK_FLAG_BACKWARD);
  if (rc < 0) {
    *err = avReason("cannot seek in the film", rc);
    return false;
  }
  // The decoder may still hold pictures from the old place, and once drained it takes no packets
  // until it is flushed; draining_ is cleared with it so that next feeds it again.
  avcodec_flush_buffers(decoder_.get());
  draining_ = false;
  return true;
}

std::int64_t FilmFrames::microsOf(const AVFrame& picture) const {
  const std::int64_t pts =
      picture.best_effort_timestamp != AV_NOPTS_VALUE ? picture.best_effort_timestamp : first_;
  return av_rescale_q(pts - first_, in_.video->time_base, kMicros);
}

// One packet of the video to the decoder, or the end of the packets. A packet the decoder
// refuses as damaged is left out, as players do.
bool FilmFrames::sendPacket(std::string* err) {
  int rc = 0;
  read_ = true;
  // Discarding is only a request to the demuxer, so packets of other streams are still filtered
  // out here, each released before the next read.
  while ((rc = av_read_frame(in_.demuxer.get(), packet_.get())) >= 0 &&
         packet_->stream_index != in_.video->index)
    av_packet_unref(packet_.get());
  if (rc == AVERROR_EOF) {
    draining_ = true;
    rc = avcodec_send_packet(decoder_.get(), nullptr);
  } else if (rc < 0) {
    *err = avReason("cannot read the film", rc);
    return false;
  } else {
    rc = avcodec_send_packet(decoder_.get(), packet_.get());
    av_packet_unref(packet_.get());
  }
  if (rc >= 0 || rc == AVERROR_INVALIDDATA) return true;
  *err = avReason("cannot decode the film", rc);
  return false;
}

bool FilmFrames::next(AVFrame* picture, std::string* err) {
  AvLogCapture log;
  for (;;) {
    // One packet can give no picture or several, so the decoder is asked for what it has before it
    // is fed again.
    const int rc = avcodec_receive_frame(decoder_.get(), picture);
    if (rc >= 0) return true;
    if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF && rc != AVERROR_INVALIDDATA) {
      *err = avReason("cannot decode the film", rc);
      return false;
    }
    // Once the decoder has been told of the end, it has nothing more to wait for.
    if (rc == AVERROR_EOF || draining_ || !sendPacket(err)) return false;
  }
}
