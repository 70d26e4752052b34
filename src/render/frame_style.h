#pragma once
#include <cstdint>

#include "base/straight_alpha.h"

// Where a gauge's value sector ends.
enum class SectorAngles : std::uint8_t {
  Whole,  // at the whole degree toward the track's start: one frame a row, steps are seen
  Exact,  // at the value's own angle: frames that glide between rows move it smoothly
};

// How the gauges sit in the frame, for footage of any size. The default is one row of gauges
// at the layout's own size, edge to edge, with transparent holes.
struct GaugeArrangement {
  double scale = 1;  // every length of the layout times this
  int columns = 0;   // gauges in a row, at most; 0: all in one row
  int margin = 0;    // transparent border on every side, in pixels of the unscaled layout
  int backdrop = 0;  // opacity of the translucent black in each ring's hole; 0: none

  bool operator==(const GaugeArrangement&) const = default;
};

// How a chart's frames are drawn, beyond what the file's header says.
struct FrameStyle {
  SectorAngles sectors = SectorAngles::Whole;
  AlphaForm alpha = AlphaForm::Straight;  // how the finished frames hold their colours
  GaugeArrangement arrangement;
};
