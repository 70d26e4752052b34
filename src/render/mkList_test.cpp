#include "render/mkList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "render/visible_text.h"
#include "tests/recording_canvas.h"

namespace {

// A painter with the layout it draws by, made from the header rows 2, 3, 4 and 1.
struct Chart {
  Chart(std::vector<std::int32_t> minValues, std::vector<std::int32_t> maxValues,
        std::vector<std::int32_t> precisions, std::vector<std::u16string> labels)
      : layout(std::move(minValues), std::move(maxValues)),
        chart(layout, std::move(precisions), std::move(labels)) {}

  GaugeLayout layout;
  mkList chart;
};

std::unique_ptr<Chart> chartOf(int gauges) {
  return std::make_unique<Chart>(
      std::vector<std::int32_t>(gauges, 0), std::vector<std::int32_t>(gauges, 100),
      std::vector<std::int32_t>(gauges, 1), std::vector<std::u16string>(gauges, u"L"));
}

TEST(MkList, FrameSizeFollowsTheMinimumRowAlone) {
  const std::pair<int, int> widths[] = {{0, 50}, {1, 280}, {3, 740}, {10, 2350}};
  for (const auto& [gauges, width] : widths) {
    const auto chart = chartOf(gauges);
    EXPECT_EQ(chart->chart.getX(), width) << gauges << " gauges";
    EXPECT_EQ(chart->chart.getY(), 280);
  }
  const Chart uneven({1, 2}, {3}, {4, 5, 6, 7}, {u"a", u"b", u"c"});
  EXPECT_EQ(uneven.chart.getX(), 510);
  // 230 pixels a gauge: ten million gauges would pass the largest 32-bit width.
  const Chart huge(std::vector<std::int32_t>(10'000'000), {}, {}, {});
  EXPECT_EQ(huge.chart.getX(), INT32_MAX);
}

// Each object once, whatever its passes share: a brush and a pen per colour. The default
// look's colours, in the mask pass (blue levels), the colour pass and both at once.
TEST(MkList, CreatesEachBrushPenAndFontOnce) {
  RecordingCanvas canvas;
  const auto made = chartOf(1);
  mkList& chart = made->chart;
  chart.afterHDC(canvas);
  std::vector<std::pair<ObjectKind, Colour>> brushesAndPens;
  std::vector<int> fontHeights;
  for (std::uintptr_t id : canvas.creationOrder) {
    const auto& o = canvas.objects[id];
    if (o.kind == ObjectKind::Font) {
      fontHeights.push_back(o.size);
      EXPECT_EQ(o.face, u"ＭＳ Ｐゴシック");
    } else {
      brushesAndPens.push_back({o.kind, o.colour});
      if (o.kind == ObjectKind::Pen) {
        EXPECT_EQ(o.size, 2);
      }
    }
  }
  std::sort(brushesAndPens.begin(), brushesAndPens.end());
  std::vector<std::pair<ObjectKind, Colour>> expected = {
      // The background and the colour pass's black track; the track as the mask pass and
      // both passes at once have it (opacity 100 in blue); the mask's opaque sector and
      // outline; white: the colour pass, both at once, and what the ring cache measures in.
      {ObjectKind::Pen, 0xFF0000},   {ObjectKind::Pen, 0xFFFFFF},
      {ObjectKind::Brush, 0},        {ObjectKind::Brush, 0x640000},
      {ObjectKind::Brush, 0xFF0000}, {ObjectKind::Brush, 0xFFFFFF}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(brushesAndPens, expected);
  EXPECT_EQ(fontHeights, (std::vector<int>{90, 46}));
}

TEST(MkList, PutsBackTheCanvasObjectsAndDeletesItsOwn) {
  RecordingCanvas canvas;
  {
    const auto made = chartOf(2);
    mkList& chart = made->chart;
    chart.afterHDC(canvas);
    chart.draw({10, 20}, true);
    chart.draw({10, 20}, false);
    chart.drawStill();
    chart.drawMoving({10, 20});
  }
  EXPECT_EQ(canvas.selected[ObjectKind::Pen], RecordingCanvas::kStockPen);
  EXPECT_EQ(canvas.selected[ObjectKind::Brush], RecordingCanvas::kStockBrush);
  EXPECT_EQ(canvas.selected[ObjectKind::Font], RecordingCanvas::kStockFont);
  std::vector<std::uintptr_t> deleted(canvas.deleted.begin(), canvas.deleted.end());
  std::vector<std::uintptr_t> made(canvas.creationOrder.begin(), canvas.creationOrder.end());
  std::sort(deleted.begin(), deleted.end());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(deleted, made);
  EXPECT_FALSE(canvas.deletedWhileSelected);
}

// A chart that never had a canvas has no objects to put back or delete; reaching for a
// canvas then would go through a null pointer. Run in a child process, which such a fault
// ends with a signal instead of an exit.
TEST(MkListDeathTest, AChartNeverAttachedTouchesNoCanvas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        { const auto chart = chartOf(2); }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// The calls a pass makes, each object named by its kind and colour (fonts by height).
std::vector<std::string> callsAfterAttach(mkList& chart, RecordingCanvas& canvas,
                                          const std::vector<float>& values, bool maskPass) {
  chart.afterHDC(canvas);
  canvas.calls.clear();
  chart.draw(values, maskPass);
  std::vector<std::string> calls;
  for (std::string call : canvas.calls) {
    const std::size_t id = call.rfind(' ') + 1;
    const auto object = canvas.objects.find(std::strtoul(call.c_str() + id, nullptr, 10));
    if ((call.starts_with("select ") || call.starts_with("fillRect ")) &&
        object != canvas.objects.end()) {
      const auto& o = object->second;
      char name[32];
      if (o.kind == ObjectKind::Font)
        std::snprintf(name, sizeof name, "font %d", o.size);
      else
        std::snprintf(name, sizeof name, "%s %06X", o.kind == ObjectKind::Pen ? "pen" : "brush",
                      unsigned(o.colour));
      call.replace(id, std::string::npos, name);
    }
    calls.push_back(call);
  }
  return calls;
}

TEST(MkList, MaskPassDrawsTrackSectorOutlineAndTexts) {
  RecordingCanvas canvas;
  const auto made = chartOf(1);
  mkList& chart = made->chart;
  const auto calls = callsAfterAttach(chart, canvas, {50}, true);
  // Opacities as blue levels: none around, 100 on the track, whole elsewhere.
  const std::vector<std::string> expected = {
      "fillRect 0,0,280,280 brush 000000",
      "select brush 640000",
      "beginPath", "angleArc 140,140 r140 270 0", "endPath",
      "beginPath", "angleArc 140,140 r140 270 -210", "angleArc 140,140 r100 60 210",
      "closeFigure", "endPath", "fillPath",
      "select pen FF0000", "select brush FF0000",
      "beginPath", "angleArc 140,140 r140 270 0", "endPath",
      "beginPath", "angleArc 140,140 r140 270 -105", "angleArc 140,140 r100 165 105",
      "closeFigure", "endPath", "fillPath",
      "beginPath", "angleArc 140,140 r140 270 0", "endPath",
      "beginPath", "angleArc 140,140 r140 270 -210", "angleArc 140,140 r100 60 210",
      "closeFigure", "endPath", "strokePath",
      "text colour 16711680",
      "select font 90", "drawText 40,70,240,160",
      "text colour 16711680",
      "select font 46", "drawText 90,160,190,206"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(canvas.texts, (std::vector<std::u16string>{u"50.0", u"L"}));
}

TEST(MkList, ColourPassFillsTheTrackBlackAndDrawsInWhite) {
  RecordingCanvas canvas;
  const auto made = chartOf(1);
  mkList& chart = made->chart;
  const auto calls = callsAfterAttach(chart, canvas, {50}, false);
  EXPECT_EQ(calls.front(), "fillRect 0,0,280,280 brush 000000");
  EXPECT_EQ(calls.at(1), "select brush 000000");  // the track's black
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "fillPath"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "select pen FFFFFF"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "select brush FFFFFF"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "text colour 16777215"), 2);
}

TEST(MkList, DrawsOnlyGaugesThatHaveValuesAndARange) {
  struct Case {
    const char* what;
    std::vector<float> values;
    std::vector<std::u16string> expectedTexts;
  };
  // Two gauges with a range; the third has a minimum but no maximum, a label list of one
  // and a decimal-places list of one.
  const Case cases[] = {
      {"no values", {}, {}},
      {"fewer values", {1.3f}, {u"1.3", u"km"}},
      {"all values", {1.3f, 2.5f}, {u"1.3", u"km", u"2", u""}},
      {"more values than ranges", {1, 2, 3, 4, 5}, {u"1.0", u"km", u"2", u""}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    Chart made({0, 0, 0}, {10, 10}, {1}, {u"km"});
    mkList& chart = made.chart;
    callsAfterAttach(chart, canvas, c.values, false);
    EXPECT_EQ(canvas.texts, c.expectedTexts) << c.what;
  }
}

// A label of megabytes reaches the canvas as its middle only: laid out whole it would take
// gigabytes and minutes in every frame, for a box that shows a dozen characters.
TEST(MkList, HandsTheCanvasOnlyTheMiddleOfAHugeLabel) {
  std::u16string label(500'000, u'L');
  label.append(u"middle").append(500'000, u'R');
  RecordingCanvas canvas;
  Chart made({0}, {10}, {0}, {label});
  mkList& chart = made.chart;
  callsAfterAttach(chart, canvas, {5}, false);
  ASSERT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.texts[1], std::u16string(visiblePart(label)));
  EXPECT_LE(canvas.texts[1].size(), kMaxVisibleUnits);
  EXPECT_NE(canvas.texts[1].find(u"middle"), std::u16string::npos);
}

}  // namespace
