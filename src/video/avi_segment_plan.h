#pragma once
#include <cstdint>

#include "video/avi_writer.h"

// How a file of frames of one size is cut into RIFF segments, fixed when the format is set.
// Every segment but the last holds the same number of frames, which strict OpenDML readers
// rely on when they find a frame from its number. Each segment keeps room for the indexes
// that updates while it grows leave behind as 'JUNK'.
struct SegmentPlan {
  std::uint32_t framesPerSegment = 1;
  std::uint64_t junkRoom = 0;       // bytes of replaced indexes a segment may hold
  std::uint32_t updateFrames = 1;   // frames between two updates at the latest
};

// A segment's frames are capped so that its indexes, rewritten at every update, stay small.
inline constexpr std::uint32_t kMostFramesPerSegment = 32768;

// `headerBytes`: the first segment's bytes before its first frame chunk.
SegmentPlan planSegments(const AviLimits& limits, std::uint64_t headerBytes,
                         std::uint32_t frameBytes);

// Bytes of the first segment (with its header, 'ix00' and 'idx1') or of a later one (with
// its 'ix00'), when it holds `frames` frame chunks and nothing else.
std::uint64_t firstSegmentBytes(std::uint64_t headerBytes, std::uint32_t frameBytes,
                                std::uint64_t frames);
std::uint64_t laterSegmentBytes(std::uint32_t frameBytes, std::uint64_t frames);
