#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/straight_alpha.h"
#include "render/colour.h"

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

// A colour laid over the footage at an opacity from 0 (none) to 255 (opaque).
struct Paint {
  Colour colour = 0;
  std::uint8_t opacity = 255;

  bool operator==(const Paint&) const = default;
};

// The colours of a gauge. The default is the chart's own look: a white sector, outline and
// texts over a track of translucent black, on a transparent background. A colour with an
// opacity below 255 is laid over the footage as that colour at that opacity.
struct GaugeColours {
  Paint sector{rgb(255, 255, 255), 255};
  Paint outline{rgb(255, 255, 255), 255};
  Paint track{rgb(0, 0, 0), 100};
  Paint text{rgb(255, 255, 255), 255};  // the value's and the label's (and the unit's)

  bool operator==(const GaugeColours&) const = default;
};

// A range of values drawn in a colour of their own: from `from` (included) up to `to` (not
// included); an end left out is open. The sector of a value in the zone takes its colour,
// and so does the value text when `text` says so.
struct ValueZone {
  std::optional<double> from;
  std::optional<double> to;
  Paint colour;
  bool text = false;

  bool holds(double value) const { return (!from || value >= *from) && (!to || value < *to); }
  bool operator==(const ValueZone&) const = default;
};

// How one gauge looks: its colours, the zones of its values (the first that holds a value
// wins) and a short unit text under the value.
struct GaugeLook {
  GaugeColours colours{};
  std::vector<ValueZone> zones;
  std::u16string unit;

  bool operator==(const GaugeLook&) const = default;
};

// How a chart's frames are drawn, beyond what the file's header says.
struct FrameStyle {
  SectorAngles sectors = SectorAngles::Whole;
  AlphaForm alpha = AlphaForm::Straight;  // how the finished frames hold their colours
  GaugeArrangement arrangement;
  GaugeColours colours{};  // of every gauge that `looks` does not name
  std::vector<GaugeLook> looks;  // by gauge as drawn (after the choice of columns)

  // Gauge g's look.
  GaugeLook lookOf(int g) const {
    if (g >= 0 && std::size_t(g) < looks.size()) return looks[std::size_t(g)];
    return GaugeLook{colours, {}, {}};
  }
};
