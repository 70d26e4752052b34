#pragma once
#include <algorithm>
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

  // The colour as a pass of colours over black holds it: each channel times the opacity.
  Colour premultiplied() const {
    const auto times = [&](std::uint8_t c) {
      return std::uint8_t((unsigned(c) * opacity + 127) / 255);
    };
    return rgb(times(redOf(colour)), times(greenOf(colour)), times(blueOf(colour)));
  }
  bool grey() const {
    const Colour c = premultiplied();
    return redOf(c) == greenOf(c) && greenOf(c) == blueOf(c);
  }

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

  // The zone of `value`: 1 + the index of the first zone that holds it; 0 when none does.
  int zoneOf(double value) const {
    for (std::size_t k = 0; k < zones.size(); ++k)
      if (zones[k].holds(value)) return int(k) + 1;
    return 0;
  }
  // The sector's and the value text's paint in zone `zone` (0: in none).
  const Paint& sectorIn(int zone) const {
    return zone > 0 ? zones[std::size_t(zone) - 1].colour : colours.sector;
  }
  const Paint& valueTextIn(int zone) const {
    return zone > 0 && zones[std::size_t(zone) - 1].text ? zones[std::size_t(zone) - 1].colour
                                                          : colours.text;
  }
  bool operator==(const GaugeLook&) const = default;
};

// How a chart's frames are drawn, beyond what the file's header says.
struct FrameStyle {
  SectorAngles sectors = SectorAngles::Whole;
  AlphaForm alpha = AlphaForm::Straight;  // how the finished frames hold their colours
  GaugeArrangement arrangement;
  GaugeColours colours{};  // of every gauge that `looks` does not name
  std::vector<GaugeLook> looks{};  // by gauge as drawn (after the choice of columns)

  // Gauge g's look.
  GaugeLook lookOf(int g) const {
    if (g >= 0 && std::size_t(g) < looks.size()) return looks[std::size_t(g)];
    return GaugeLook{colours, {}, {}};
  }
};

// The looks of a chart's `count` gauges: those the style names, and one for all others.
class GaugeLooks {
 public:
  GaugeLooks(const FrameStyle& style, int count) {
    const std::size_t named = std::min(style.looks.size(), std::size_t(std::max(count, 0)));
    looks_.assign(style.looks.begin(), style.looks.begin() + std::ptrdiff_t(named));
    looks_.push_back(GaugeLook{style.colours, {}, {}});
  }
  const GaugeLook& operator[](int g) const {
    return looks_[std::min(std::size_t(std::max(g, 0)), looks_.size() - 1)];
  }
  // Every look: the named ones, then the one of all others.
  const std::vector<GaugeLook>& all() const { return looks_; }

 private:
  std::vector<GaugeLook> looks_;
};
