#pragma once
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

// The FFmpeg objects an output holds, each freed by its own library's call.
struct AvDeleter {
  void operator()(AVFormatContext* p) const { avformat_free_context(p); }
  void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
  void operator()(AVFrame* p) const { av_frame_free(&p); }
  void operator()(AVPacket* p) const { av_packet_free(&p); }
  void operator()(SwsContext* p) const { sws_freeContext(p); }
  // Freed once the last of its buffers comes back (an encoder may hold some a while longer).
  void operator()(AVBufferPool* p) const { av_buffer_pool_uninit(&p); }
};

template <class T>
using AvPtr = std::unique_ptr<T, AvDeleter>;
