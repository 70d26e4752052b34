#pragma once
// Charts and records that exercise every way a gauge's drawing can go, for comparing a fast
// drawing of frames with the straightforward one byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/straight_alpha.h"
#include "input/chart_data.h"
#include "render/frame_surface.h"
#include "render/two_pass_frame.h"

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

struct ChartCase {
  const char* name;
  ChartHeader header;
  bool gliding = false;  // values move a little from record to record, as recorded data does
};

// Charts whose gauges differ in every way the drawing looks at: ranges (also empty and
// reversed), decimal places (also enough for a value text wider than its gauge), labels
// (missing, with an underline, Japanese), and header rows of different lengths.
inline std::vector<ChartCase> charts() {
  return {
      {"three gauges", {{u"速度", u"&Heart", u"x"}, {0, -50, 0}, {100, 50, 250}, {0, 1, 3}}},
      {"empty and reversed ranges, wide texts",
       {{u"same"}, {10, 200, 0, -1000000}, {10, 100, 1, 1000000}, {2, 0, 9}}},
      {"a gauge without maximum", {{}, {0, 0, 0}, {100, 100}, {}}},
      {"gliding values", {{u"a", u"b", u"c", u"d"}, {0, 0, -10, 0}, {200, 10, 10, 1000}, {1, 2, 0, -1}},
       true},
  };
}

struct StyleCase {
  const char* name;
  FrameStyle style;
};

// Frames laid out for footage: scaled, in rows, with margins and backdrops.
inline std::vector<StyleCase> arrangedStyles() {
  const auto arranged = [](SectorAngles sectors, AlphaForm alpha, GaugeArrangement arrangement) {
    return FrameStyle{sectors, alpha, arrangement};
  };
  constexpr auto kWhole = SectorAngles::Whole;
  constexpr auto kExact = SectorAngles::Exact;
  constexpr auto kStraight = AlphaForm::Straight;
  return {
      {"scale 0.25", arranged(kWhole, kStraight, {0.25, 0, 0, 0})},
      {"scale 1.33, exact angles", arranged(kExact, kStraight, {1.33, 0, 0, 0})},
      {"scale 2, premultiplied", arranged(kWhole, AlphaForm::Premultiplied, {2, 0, 0, 0})},
      {"two columns, margin 10", arranged(kWhole, kStraight, {1, 2, 10, 0})},
      {"one column, backdrop 100", arranged(kExact, kStraight, {1, 1, 0, 100})},
      {"scale 0.7, two columns, margin 3, backdrop 255",
       arranged(kWhole, kStraight, {0.7, 2, 3, 255})},
  };
}

// Looks that differ in every way the drawing looks at: colours that are not grey and
// translucent ones, zones of the sector alone and of the value text too, open at either end,
// units, and gauges the looks do not name.
inline FrameStyle colouredStyle(SectorAngles sectors, AlphaForm alpha) {
  FrameStyle style{sectors, alpha, {}};
  GaugeLook speed{{{rgb(255, 128, 0), 255}, {rgb(64, 192, 255), 255}, {rgb(0, 48, 96), 128},
                   {rgb(255, 204, 0), 255}},
                  {{std::nullopt, 20.0, {rgb(46, 125, 50), 255}, false},
                   {60.0, std::nullopt, {rgb(198, 40, 40), 255}, true}},
                  u"km/h"};
  GaugeLook heart;
  heart.zones = {{-10.0, 10.0, {rgb(32, 64, 255), 192}, true}, {5.0, 30.0, {rgb(250, 250, 250), 255}}};
  heart.unit = u"回/分";
  GaugeLook faint;
  faint.colours.sector = {rgb(255, 255, 255), 128};
  faint.colours.text = {rgb(10, 200, 90), 200};
  faint.unit = u"bpm";
  style.looks = {speed, heart, faint};
  style.colours.sector = {rgb(0, 255, 0), 255};
  return style;
}

// Zones and units in greys alone: one drawing of both passes still holds every colour.
inline FrameStyle greyZonedStyle() {
  FrameStyle style;
  GaugeLook look;
  look.zones = {{std::nullopt, 10.0, {rgb(128, 128, 128), 255}, true},
                {50.0, 80.0, {rgb(40, 40, 40), 200}}};
  look.unit = u"km/h";
  style.looks = {look, look};
  return style;
}

// A value of the chart's gauge: mostly inside and around its range, sometimes a special one.
inline float valueOf(std::mt19937& random, const ChartHeader& header, std::size_t gauge) {
  static constexpr float kSpecials[] = {kNaN, kInf, -kInf, -0.0f, 1e9f, -1e9f, 123456789.0f};
  if (random() % 8 == 0) return kSpecials[random() % std::size(kSpecials)];
  const float lo = gauge < header.minValues.size() ? float(header.minValues[gauge]) : 0.0f;
  const float hi = gauge < header.maxValues.size() ? float(header.maxValues[gauge]) : 100.0f;
  std::uniform_real_distribution<float> around(lo - (hi - lo) / 2 - 1, hi + (hi - lo) / 2 + 1);
  return around(random);
}

// Records of every length from none to more values than gauges; now and then the record
// before it again.
inline std::vector<std::vector<float>> recordsOf(const ChartCase& chart, int count) {
  const ChartHeader& header = chart.header;
  std::mt19937 random(20261217);
  std::vector<std::vector<float>> records;
  const std::size_t gauges = header.minValues.size();
  for (int k = 0; k < count; ++k) {
    if (!records.empty() && random() % 10 == 0) {
      records.push_back(records.back());
      continue;
    }
    if (chart.gliding && !records.empty() && records.back().size() == gauges &&
        random() % 12 != 0) {
      std::vector<float> values = records.back();
      for (std::size_t j = 0; j < gauges; ++j) {
        const float span = float(header.maxValues[j] - header.minValues[j]);
        values[j] = std::isfinite(values[j]) ? values[j] + span * float(int(random() % 21) - 10) / 200
                                             : float(header.minValues[j]);
      }
      records.push_back(values);
      continue;
    }
    const std::size_t length = random() % 6 == 0 ? random() % (gauges + 3) : gauges;
    std::vector<float> values;
    for (std::size_t j = 0; j < length; ++j) values.push_back(valueOf(random, header, j));
    records.push_back(values);
  }
  return records;
}

inline std::string describe(const std::vector<float>& values) {
  std::string text = "{";
  for (float v : values) text += std::to_string(v) + " ";
  return text + "}";
}

// True when `out` holds the surface's pixels in the form `alpha`; else says where the first
// difference lies. Compared whole first; a frame that differs, pixel by pixel, to say where.
inline ::testing::AssertionResult sameFrame(const FrameSurface& expected,
                                            const std::vector<std::uint32_t>& out,
                                            AlphaForm alpha = AlphaForm::Premultiplied) {
  std::vector<std::uint32_t> pixels(expected.pixels(), expected.pixels() + out.size());
  if (alpha == AlphaForm::Straight)
    std::transform(pixels.begin(), pixels.end(), pixels.begin(), straightPixel);
  if (out == pixels) return ::testing::AssertionSuccess();
  std::size_t differing = 0, first = 0;
  for (std::size_t p = 0; p < out.size(); ++p)
    if (out[p] != pixels[p] && differing++ == 0) first = p;
  return ::testing::AssertionFailure()
         << differing << " pixels differ, the first at x " << first % expected.width()
         << ", memory row " << first / expected.width() << ": " << std::hex << out[first]
         << " for " << pixels[first] << std::dec;
}

// Draws every record with both drawings and compares each frame; `fast` is a frame of the
// same chart with paint(values, out) and the frame's size and row order, and the reference
// drawn in the same style. A fast frame that tells its alpha form is compared in it.
template <typename Fast>
::testing::AssertionResult drawsAsReference(Fast& fast, TwoPassFrame& reference,
                                            const std::vector<std::vector<float>>& records) {
  if (fast.width() != reference.width() || fast.height() != reference.height() ||
      fast.rowOrder() != reference.surface().rowOrder())
    return ::testing::AssertionFailure() << "the frames differ in size or row order";
  std::vector<std::uint32_t> out(fast.pixelCount());
  for (std::size_t k = 0; k < records.size(); ++k) {
    reference.paint(records[k]);
    fast.paint(records[k], out.data());
    AlphaForm alpha = AlphaForm::Premultiplied;
    if constexpr (requires { fast.alphaForm(); }) alpha = fast.alphaForm();
    if (::testing::AssertionResult same = sameFrame(reference.surface(), out, alpha); !same)
      return same << " in record " << k << " " << describe(records[k]);
  }
  return ::testing::AssertionSuccess();
}
