/*
 * Finds how many frames fit into a RIFF segment by computing a segment's size for a given count
 * and searching for the largest that fits. planSegments does this for the first segment and for
 * later ones, takes the smaller count for both, and derives the room for replaced indexes from it.
 */
#include "video/avi_segment_plan.h"

#include <algorithm>

#include "video/avi_header.h"
#include "video/avi_index.h"

namespace {

std::uint64_t chunkBytes(std::uint32_t frameBytes) {
  return 8 + std::uint64_t(frameBytes) + frameBytes % 2;
}

// The most frames whose segment stays within `room`, at least one.
template <typename SegmentBytes>
std::uint64_t mostFramesWithin(std::uint64_t room, SegmentBytes bytes) {
  std::uint64_t low = 1, high = kMostFramesPerSegment;
  if (bytes(low) > room) return 1;
  while (low < high) {
    // Rounding up makes the range shrink every time: with low 1 and high 2, a mid of 1 that fits
    // would repeat forever.
    const std::uint64_t mid = low + (high - low + 1) / 2;
    if (bytes(mid) <= room)
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

}  // namespace

std::uint64_t firstSegmentBytes(std::uint64_t headerBytes, std::uint32_t frameBytes,
                                std::uint64_t frames) {
  return headerBytes + frames * chunkBytes(frameBytes) + standardIndexBytes(frames) +
         legacyIndexBytes(frames);
}

std::uint64_t laterSegmentBytes(std::uint32_t frameBytes, std::uint64_t frames) {
  return kSegmentMoviListOffset + 12 + frames * chunkBytes(frameBytes) +
         standardIndexBytes(frames);
}

SegmentPlan planSegments(const AviLimits& limits, std::uint64_t headerBytes,
                         std::uint32_t frameBytes) {
  // A sixteenth of each segment is kept for the indexes that updates replace.
  const std::uint64_t room = limits.riffBytes - limits.riffBytes / 16;
  const std::uint64_t first = mostFramesWithin(
      room, [&](std::uint64_t n) { return firstSegmentBytes(headerBytes, frameBytes, n); });
  const std::uint64_t later =
      mostFramesWithin(room, [&](std::uint64_t n) { return laterSegmentBytes(frameBytes, n); });
  SegmentPlan plan;
  // With riffBytes 4000, headerBytes 2060 and 256-byte frames, room is 3750: the first segment
  // fits 5 frames and a later one 13, so both get 5. The fullest takes 3540 bytes, leaving a
  // junkRoom of 460.
  plan.framesPerSegment = std::uint32_t(std::min(first, later));
  const std::uint64_t fullest =
      std::max(firstSegmentBytes(headerBytes, frameBytes, plan.framesPerSegment),
               laterSegmentBytes(frameBytes, plan.framesPerSegment));
  // One large frame can pass riffBytes by itself, and the unsigned subtraction would then wrap.
  plan.junkRoom = limits.riffBytes > fullest ? limits.riffBytes - fullest : 0;
  plan.updateFrames = limits.updateFrames
                          ? limits.updateFrames
                          : std::max<std::uint32_t>(1, plan.framesPerSegment / 8);
  return plan;
}
