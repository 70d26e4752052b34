#include "render/one_pass_gauge_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "render/gauge_frame.h"
#include "render/platform_frame_surface.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct ChartCase {
  const char* name;
  ChartHeader header;
};

// Charts whose gauges differ in every way the drawing looks at: ranges (also empty and
// reversed), decimal places (also enough for a value text wider than its gauge), labels
// (missing, with an underline, Japanese), and header rows of different lengths.
std::vector<ChartCase> charts() {
  return {
      {"three gauges", {{u"速度", u"&Heart", u"x"}, {0, -50, 0}, {100, 50, 250}, {0, 1, 3}}},
      {"empty and reversed ranges, wide texts",
       {{u"same"}, {10, 200, 0, -1000000}, {10, 100, 1, 1000000}, {2, 0, 9}}},
      {"a gauge without maximum", {{}, {0, 0, 0}, {100, 100}, {}}},
  };
}

// A value of the chart's gauge: mostly inside and around its range, sometimes a special one.
float valueOf(std::mt19937& random, const ChartHeader& header, std::size_t gauge) {
  static constexpr float kSpecials[] = {kNaN, kInf, -kInf, -0.0f, 1e9f, -1e9f, 123456789.0f};
  if (random() % 8 == 0) return kSpecials[random() % std::size(kSpecials)];
  const float lo = gauge < header.minValues.size() ? float(header.minValues[gauge]) : 0.0f;
  const float hi = gauge < header.maxValues.size() ? float(header.maxValues[gauge]) : 100.0f;
  std::uniform_real_distribution<float> around(lo - (hi - lo) / 2 - 1, hi + (hi - lo) / 2 + 1);
  return around(random);
}

// Records of every length from none to more values than gauges; now and then the record
// before it again.
std::vector<std::vector<float>> recordsOf(const ChartHeader& header, int count) {
  std::mt19937 random(20261217);
  std::vector<std::vector<float>> records;
  const std::size_t gauges = header.minValues.size();
  for (int k = 0; k < count; ++k) {
    if (!records.empty() && random() % 10 == 0) {
      records.push_back(records.back());
      continue;
    }
    const std::size_t length = random() % 6 == 0 ? random() % (gauges + 3) : gauges;
    std::vector<float> values;
    for (std::size_t j = 0; j < length; ++j) values.push_back(valueOf(random, header, j));
    records.push_back(values);
  }
  return records;
}

std::string describe(const std::vector<float>& values) {
  std::string text = "{";
  for (float v : values) text += std::to_string(v) + " ";
  return text + "}";
}

TEST(OnePassGaugeFrame, DrawsEveryRecordByteForByteAsTheTwoPasses) {
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(chart.name);
    std::string err;
    auto reference = GaugeFrame::create(chart.header, createPlatformFrameSurface, &err);
    auto fast = OnePassGaugeFrame::create(chart.header, createPlatformFrameSurface, &err);
    ASSERT_TRUE(reference && fast) << err;
    ASSERT_EQ(fast->width(), reference->width());
    ASSERT_EQ(fast->height(), reference->height());
    ASSERT_EQ(fast->rowOrder(), reference->surface().rowOrder());
    std::vector<std::uint32_t> out(fast->pixelCount());
    const auto records = recordsOf(chart.header, 300);
    for (std::size_t k = 0; k < records.size(); ++k) {
      reference->paint(records[k]);
      fast->paint(records[k], out.data());
      const std::uint32_t* expected = reference->surface().pixels();
      std::size_t differing = 0, first = 0;
      for (std::size_t p = 0; p < out.size(); ++p)
        if (out[p] != expected[p] && differing++ == 0) first = p;
      ASSERT_EQ(differing, 0u) << "record " << k << " " << describe(records[k])
                               << ": first at pixel " << first << " (x " << first % fast->width()
                               << ", row " << first / fast->width() << ")";
    }
  }
}

TEST(OnePassGaugeFrame, MergesBlueAsAlphaAndRedAsBlue) {
  // Words as the bytes blue, green, red, alpha lie in memory.
  auto word = [](std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    std::uint32_t w;
    const std::uint8_t bytes[4] = {b, g, r, a};
    std::memcpy(&w, bytes, 4);
    return w;
  };
  const std::uint32_t drawn[] = {word(100, 0, 0, 255), word(255, 255, 255, 255),
                                 word(7, 40, 40, 0)};
  std::uint32_t out[3];
  mergePasses(drawn, 3, out);
  EXPECT_EQ(out[0], word(0, 0, 0, 100));
  EXPECT_EQ(out[1], word(255, 255, 255, 255));
  EXPECT_EQ(out[2], word(40, 40, 40, 7));
}

}  // namespace
