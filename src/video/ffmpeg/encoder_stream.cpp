/*
 * Builds all that an encoded video needs before its first byte: it checks the shape, makes the
 * container's muxer, opens the encoder, adds the one stream and points the muxer at the sink.
 * openEncoderStream wraps the sink first, then openParts runs the steps in a fixed order, because
 * the encoder's flags depend on the muxer and the stream copies its parameters from the opened
 * encoder. The parts gather in a local EncoderStream that reaches the caller only when the steps
 * have succeeded; if openParts fails, the sink is closed.
 */
#include "video/ffmpeg/encoder_stream.h"

#include <climits>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include "video/ffmpeg/av_reason.h"
#include "video/ffmpeg/start_tags.h"

namespace {

std::string sizeText(const VideoShape& shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

bool checkShape(const VideoShape& shape, std::string* err) {
  if (shape.width < 1 || shape.height < 1 ||
      av_image_check_size(unsigned(shape.width), unsigned(shape.height), 0, nullptr) < 0) {
    *err = "a video cannot be " + sizeText(shape) + " pixels";
    return false;
  }
  // Both parts of the rate are narrowed to int for FFmpeg's AVRational further on, so larger
  // values are refused here; a zero in either would leave the rate or its inverse without meaning.
  if (shape.rate.num < 1 || shape.rate.den < 1 || shape.rate.num > INT_MAX ||
      shape.rate.den > INT_MAX) {
    *err = "a video cannot have " + std::to_string(shape.rate.num) + "/" +
           std::to_string(shape.rate.den) + " frames per second";
    return false;
  }
  return true;
}

bool makeMuxer(const CodecChoice& choice, AvPtr<AVFormatContext>* muxer, std::string* err) {
  AVFormatContext* made = nullptr;
  const int rc = avformat_alloc_output_context2(&made, nullptr, choice.muxer, nullptr);
  muxer->reset(made);
  if (rc >= 0 && made) return true;
  *err = avReason(std::string("cannot make a ") + choice.fileTitle + " file", rc);
  return false;
}

void describePictures(const CodecChoice& choice, const VideoShape& shape, AVCodecContext* c) {
  c->width = shape.width;
  c->height = shape.height;
  c->pix_fmt = choice.pixelFormat;
  // The time base is the inverse of the rate, so a picture's pts is simply its number: at
  // 30000/1001 the base is 1001/30000, and picture 30 is shown at 30 * 1001 / 30000 = 1.001
  // seconds.
  c->time_base = AVRational{int(shape.rate.den), int(shape.rate.num)};
  c->framerate = AVRational{int(shape.rate.num), int(shape.rate.den)};
  c->thread_count = 0;  // as many as the machine has, where the encoder has threads
  // makePicture copies these tags onto the picture, so that picture and encoder agree.
  // AVCOL_RANGE_MPEG is the limited range, in which 8-bit luma runs from 16 to 235.
  if (choice.yuv) {
    c->colorspace = AVCOL_SPC_BT709;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
  }
}

// The encoder's own options come first, as FFmpeg's command line finds them ("profile" is
// prores_ks's own and a generic one, which prores_aw reads).
bool setOptions(const CodecChoice& choice, AVCodecContext* c, std::string* err) {
  for (const EncoderOption& option : choice.options) {
    const int rc = av_opt_set(c, option.name, option.value, AV_OPT_SEARCH_CHILDREN);
    if (rc < 0) {
      *err = avReason(std::string("the ") + choice.encoderTitle + " encoder does not take " +
                          option.name + " " + option.value, rc);
      return false;
    }
  }
  return true;
}

bool openEncoder(const CodecChoice& choice, const VideoShape& shape, bool globalHeader,
                 AvPtr<AVCodecContext>* encoder, std::string* err) {
  const std::string what = std::string("cannot start the ") + choice.encoderTitle + " encoder";
  const AVCodec* codec = avcodec_find_encoder_by_name(choice.encoder);
  if (!codec) {
    *err = what + ": this build of FFmpeg has no " + choice.encoder;
    return false;
  }
  encoder->reset(avcodec_alloc_context3(codec));
  if (!*encoder) {
    *err = avReason(what, AVERROR(ENOMEM));
    return false;
  }
  describePictures(choice, shape, encoder->get());
  // Containers that keep the codec's headers in their own header need them in the context's
  // extradata, not in the key frames. The encoder reads this flag when it opens, so it must be set
  // before avcodec_open2.
  if (globalHeader) (*encoder)->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (!setOptions(choice, encoder->get(), err)) return false;
  const int rc = avcodec_open2(encoder->get(), codec, nullptr);
  if (rc >= 0) return true;
  *err = avReason(what + " for " + sizeText(shape) + " pixels", rc);
  return false;
}

bool addStream(const CodecChoice& choice, const VideoShape& shape, EncoderStream* s,
               std::string* err) {
  s->stream = avformat_new_stream(s->muxer.get(), nullptr);
  // Copied only after the encoder is open, since opening fills in such things as the extradata
  // that the muxer may write into its header.
  const int rc = s->stream ? avcodec_parameters_from_context(s->stream->codecpar,
                                                             s->encoder.get())
                           : AVERROR(ENOMEM);
  if (rc < 0) {
    *err = avReason(std::string("cannot add the video to the ") + choice.fileTitle + " file", rc);
    return false;
  }
  // This is only a wish: avformat_write_header may choose another time base for the stream, which
  // is why packets are rescaled from the encoder's to the stream's before they are written.
  s->stream->time_base = s->encoder->time_base;
  s->stream->avg_frame_rate = AVRational{int(shape.rate.num), int(shape.rate.den)};
  return true;
}

bool openParts(const CodecChoice& choice, const VideoShape& shape, EncoderStream* s,
               std::string* err) {
  if (!checkShape(shape, err) || !makeMuxer(choice, &s->muxer, err)) return false;
  const bool globalHeader = (s->muxer->oformat->flags & AVFMT_GLOBALHEADER) != 0;
  if (!openEncoder(choice, shape, globalHeader, &s->encoder, err) ||
      !addStream(choice, shape, s, err))
    return false;
  if (shape.start && !tagVideoStart(*shape.start, shape.rate, s->muxer.get(), err)) return false;
  s->muxer->pb = s->io->context();
  // The output hands each frame's bytes to the sink once the frame is written, so that a
  // failing disk is seen at that frame (FFmpeg's own flush after each packet is left off:
  // one place decides).
  s->muxer->flush_packets = 0;
  return true;
}

}  // namespace

bool openEncoderStream(const CodecChoice& choice, std::unique_ptr<ByteSink> sink,
                       const VideoShape& shape, EncoderStream* out, std::string* err) {
  AvLogCapture log;
  EncoderStream s;
  s.io = SinkIo::make(std::move(sink), err);
  if (!s.io) return false;
  if (!openParts(choice, shape, &s, err)) {
    std::string ignored;  // the reason above is the one that matters
    s.io->closeSink(&ignored);
    return false;
  }
  *out = std::move(s);
  return true;
}
