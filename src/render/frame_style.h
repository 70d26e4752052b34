#pragma once
#include <cstdint>

#include "base/straight_alpha.h"

// Where a gauge's value sector ends.
enum class SectorAngles : std::uint8_t {
  Whole,  // at the whole degree toward the track's start: one frame a row, steps are seen
  Exact,  // at the value's own angle: frames that glide between rows move it smoothly
};

// How a chart's frames are drawn, beyond what the file's header says.
struct FrameStyle {
  SectorAngles sectors = SectorAngles::Whole;
  AlphaForm alpha = AlphaForm::Straight;  // how the finished frames hold their colours
};
