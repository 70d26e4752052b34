#include "video/ffmpeg/qtrle_still_frame.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The chunk size (big-endian), the header flag for a range of lines, the first line, two
// unused bytes, the number of lines, two unused bytes; the line: skip code 1 (no pixel
// skipped), then -1 (the line ends); then the frame's end code 0.
constexpr std::array<std::uint8_t, 17> kStillFrame{
    0, 0, 0, 17, 0x00, 0x08, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0xFF, 0};

// The encoder's frame that changes nothing is shorter than any frame that draws a line.
constexpr int kShortestDrawingChunk = 8;

}  // namespace

bool spellOutStillFrame(AVPacket* packet) {
  if (packet->size >= kShortestDrawingChunk) return true;
  if (av_grow_packet(packet, int(kStillFrame.size()) - packet->size) < 0) return false;
  std::memcpy(packet->data, kStillFrame.data(), kStillFrame.size());
  return true;
}
