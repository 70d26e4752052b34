#include "video/ffmpeg/encoded_video.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>

#include "video/ffmpeg/av_reason.h"
#include "video/ffmpeg/qtrle_still_frame.h"

namespace {

// Frames a muxer may hold back between two cuts, at most, whatever the rate: a fragment or
// a cluster is kept in memory until it is cut.
constexpr std::uint64_t kMostBytesHeldBack = 8 << 20;

// A second of video, at least one frame.
long long framesOfASecond(const FrameRate& rate) {
  return std::max<long long>(1, (rate.num + rate.den - 1) / rate.den);
}

// The muxer's own options as FFmpeg takes them; those it did not take are left in the
// dictionary.
AVDictionary* muxerOptions(const CodecChoice& choice) {
  AVDictionary* options = nullptr;
  for (const EncoderOption& option : choice.muxerOptions)
    av_dict_set(&options, option.name, option.value, 0);
  return options;
}

// The alignment of a picture's rows and planes: as FFmpeg's own buffers, for any SIMD width.
constexpr int kAlign = 64;

// Room for the pictures of `encoder`. An encoder that holds on to a picture (a reference
// frame, frames on its threads) makes each frame take a new one; the pool hands back the same
// buffers once the encoder lets them go, instead of a megabyte taken from the allocator at
// every frame and freed on the encoder's threads (taken on another thread, such megabytes
// were seen to pile up to 230 MB).
AvPtr<AVBufferPool> picturePool(const AVCodecContext& encoder, std::string* err) {
  const int size = av_image_get_buffer_size(encoder.pix_fmt, encoder.width, encoder.height, kAlign);
  AvPtr<AVBufferPool> pool(size > 0 ? av_buffer_pool_init(std::size_t(size), av_buffer_alloc)
                                    : nullptr);
  if (!pool) *err = avReason("cannot make room for pictures", size < 0 ? size : AVERROR(ENOMEM));
  return pool;
}

// A picture's planes in a buffer of the pool.
int fillFromPool(AVFrame* picture, AVBufferPool* pool) {
  picture->buf[0] = av_buffer_pool_get(pool);
  if (!picture->buf[0]) return AVERROR(ENOMEM);
  const int rc = av_image_fill_arrays(picture->data, picture->linesize, picture->buf[0]->data,
                                      AVPixelFormat(picture->format), picture->width,
                                      picture->height, kAlign);
  return rc < 0 ? rc : 0;
}

AvPtr<AVFrame> makePicture(const AVCodecContext& encoder, AVBufferPool* pool, std::string* err) {
  AvPtr<AVFrame> picture(av_frame_alloc());
  int rc = picture ? 0 : AVERROR(ENOMEM);
  if (picture) {
    picture->width = encoder.width;
    picture->height = encoder.height;
    picture->format = encoder.pix_fmt;
    // Some encoders (ProRes) write the colour tags of each picture, not the stream's.
    picture->colorspace = encoder.colorspace;
    picture->color_primaries = encoder.color_primaries;
    picture->color_trc = encoder.color_trc;
    picture->color_range = encoder.color_range;
    rc = fillFromPool(picture.get(), pool);
  }
  if (rc >= 0) return picture;
  *err = avReason("cannot make room for a picture", rc);
  return nullptr;
}

}  // namespace

EncodedVideo::EncodedVideo(const CodecChoice& choice, EncoderStream stream,
                           std::unique_ptr<PixelConversion> conversion,
                           AvPtr<AVBufferPool> pool, AvPtr<AVFrame> picture,
                           AvPtr<AVPacket> packet, long long framesPerCut)
    : choice_(choice), stream_(std::move(stream)), conversion_(std::move(conversion)),
      pool_(std::move(pool)), spare_(std::move(picture)), packet_(std::move(packet)),
      framesPerCut_(framesPerCut) {}

std::unique_ptr<VideoOutput> EncodedVideo::make(const CodecChoice& choice,
                                                std::unique_ptr<ByteSink> sink,
                                                const VideoShape& shape, std::string* err) {
  EncoderStream stream;
  if (!openEncoderStream(choice, std::move(sink), shape, &stream, err)) return nullptr;
  auto conversion =
      PixelConversion::make(shape.width, shape.height, choice.pixelFormat, err);
  AvPtr<AVBufferPool> pool = conversion ? picturePool(*stream.encoder, err) : nullptr;
  AvPtr<AVFrame> picture = pool ? makePicture(*stream.encoder, pool.get(), err) : nullptr;
  AvPtr<AVPacket> packet(picture ? av_packet_alloc() : nullptr);
  if (picture && !packet) *err = avReason("cannot make room for a packet", AVERROR(ENOMEM));
  if (!packet) {
    std::string ignored;  // the reason above is the one that matters
    stream.io->closeSink(&ignored);
    return nullptr;
  }
  return std::unique_ptr<VideoOutput>(new EncodedVideo(
      choice, std::move(stream), std::move(conversion), std::move(pool), std::move(picture),
      std::move(packet), framesOfASecond(shape.rate)));
}

EncodedVideo::~EncodedVideo() {
  try {
    std::string ignored;
    close(&ignored);
  } catch (...) {  // reasons are strings, which could run out of memory
  }
}

bool EncodedVideo::fail(const std::string& reason, std::string* err) {
  if (failure_.empty()) failure_ = reason;
  *err = reason;
  return false;
}

// A failed write of the sink has its own reason; else the muxer's.
std::string EncodedVideo::writeReason(const std::string& what, int code) const {
  if (!stream_.io->failure().empty()) return stream_.io->failure();
  return avReason(what, code);
}

bool EncodedVideo::begin(std::string* err) {
  if (begun_ || closed_) {
    *err = closed_ ? "the file is closed" : "the file's header is already written";
    return false;
  }
  AvLogCapture log;
  AVDictionary* options = muxerOptions(choice_);
  const int rc = avformat_write_header(stream_.muxer.get(), &options);
  const bool allTaken = av_dict_count(options) == 0;
  av_dict_free(&options);
  if (rc < 0)
    return fail(writeReason(std::string("cannot write the ") + choice_.fileTitle +
                                " file's header", rc), err);
  begun_ = true;
  if (!allTaken)
    return fail(std::string("the ") + choice_.fileTitle + " muxer does not take its options", err);
  std::string reason;
  if (!stream_.io->flush(&reason)) return fail(reason, err);
  headerInFile_ = true;
  cut_ = {stream_.io->size(), 0};
  return true;
}

bool EncodedVideo::refuseFrame(std::string* err) const {
  if (closed_) *err = "the file is closed";
  else if (!headerInFile_ && failure_.empty())
    *err = "the file's header must be written before frames";
  else if (!headerInFile_) *err = "the file's header was not written: " + failure_;
  else if (!failure_.empty()) *err = "an earlier frame could not be written: " + failure_;
  else return false;
  return true;
}

// A picture to fill whole: a spare one, or a new one where the encoder still holds it (a
// reference frame, frames on its threads), since copying what it holds would be waste.
AvPtr<AVFrame> EncodedVideo::sparePicture(std::string* err) {
  AvPtr<AVFrame> picture = std::move(spare_);
  if (picture && av_frame_is_writable(picture.get())) return picture;
  return makePicture(*stream_.encoder, pool_.get(), err);
}

bool EncodedVideo::writeFrame(const FrameBytes& frame, std::string* err) {
  if (refuseFrame(err)) return false;
  AvLogCapture log;
  std::string reason;
  AvPtr<AVFrame> picture = sparePicture(&reason);
  if (!picture) return fail(reason, err);
  if (!conversion_->convert(frame, picture.get(), &reason)) {
    spare_ = std::move(picture);
    *err = reason;  // the caller's mistake, not the file's: later frames may still go in
    return false;
  }
  picture->pts = nextPts_++;
  const bool encoded = encode(picture.get(), err);
  spare_ = std::move(picture);
  return encoded && cutWhenDue(err);
}

// Sends a picture (null: the end of the pictures) and writes the packets the encoder has.
bool EncodedVideo::encode(const AVFrame* picture, std::string* err) {
  const int rc = avcodec_send_frame(stream_.encoder.get(), picture);
  if (rc < 0)
    return fail(avReason(std::string("cannot encode a frame with the ") +
                             choice_.encoderTitle + " encoder", rc), err);
  return writePackets(err);
}

bool EncodedVideo::writePackets(std::string* err) {
  for (;;) {
    int rc = avcodec_receive_packet(stream_.encoder.get(), packet_.get());
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0)
      return fail(avReason(std::string("cannot encode a frame with the ") +
                               choice_.encoderTitle + " encoder", rc), err);
    if (!writePacket(err)) return false;
  }
}

bool EncodedVideo::writePacket(std::string* err) {
  if (choice_.spellOutStillFrames && !spellOutStillFrame(packet_.get())) {
    av_packet_unref(packet_.get());
    return fail(avReason("cannot make room for a packet", AVERROR(ENOMEM)), err);
  }
  av_packet_rescale_ts(packet_.get(), stream_.encoder->time_base, stream_.stream->time_base);
  packet_->stream_index = stream_.stream->index;
  bytesSinceCut_ += std::uint64_t(packet_->size);
  const int rc = av_interleaved_write_frame(stream_.muxer.get(), packet_.get());
  av_packet_unref(packet_.get());
  if (rc < 0)
    return fail(writeReason(std::string("cannot write a frame into the ") + choice_.fileTitle +
                                " file", rc), err);
  ++packets_;
  return true;
}

bool EncodedVideo::cutWhenDue(std::string* err) {
  const bool holdsBack = (stream_.muxer->oformat->flags & AVFMT_ALLOW_FLUSH) != 0;
  if (holdsBack && packets_ - cut_.frames < framesPerCut_ && bytesSinceCut_ < kMostBytesHeldBack)
    return true;
  return cut(err);
}

// The muxer ends what it holds back (a muxer that holds nothing back does nothing), and every
// byte goes to the sink.
bool EncodedVideo::cut(std::string* err) {
  const int rc = av_write_frame(stream_.muxer.get(), nullptr);
  if (rc < 0)
    return fail(writeReason(std::string("cannot write a frame into the ") + choice_.fileTitle +
                                " file", rc), err);
  std::string reason;
  if (!stream_.io->flush(&reason)) return fail(reason, err);
  cut_ = {stream_.io->size(), packets_};
  bytesSinceCut_ = 0;
  return true;
}

// The encoder's last packets, the container's index, and every byte handed to the sink; each
// step is tried whatever the steps before it did, so that the file holds what it can.
void EncodedVideo::finish() {
  AvLogCapture log;
  std::string reason;
  encode(nullptr, &reason);
  const int rc = av_write_trailer(stream_.muxer.get());
  if (rc < 0)
    fail(writeReason(std::string("cannot finish the ") + choice_.fileTitle + " file", rc),
         &reason);
  if (!stream_.io->flush(&reason))
    fail(reason, &reason);
  else if (rc >= 0)
    cut_ = {stream_.io->size(), packets_};
}

// What follows the last cut is cut off: a fragment, a cluster or an index that is only in
// part in the file would make players read beyond its end or give up.
void EncodedVideo::backToLastCut() {
  if (!headerInFile_ || stream_.io->size() <= cut_.bytes) return;
  std::string reason;
  if (!stream_.io->truncate(cut_.bytes, &reason)) fail(reason, &reason);
}

bool EncodedVideo::close(std::string* err) {
  if (closed_) return true;
  closed_ = true;
  if (begun_) finish();
  backToLastCut();
  std::string reason;
  if (!stream_.io->closeSink(&reason)) fail(reason, &reason);
  if (failure_.empty()) return true;
  *err = failure_;
  return false;
}
