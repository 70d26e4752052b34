#include "render/mkList.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(MkList, CreatesItsBrushesPensAndFonts) {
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
  const std::vector<std::pair<ObjectKind, Colour>> expected = {
      {ObjectKind::Brush, 0},        {ObjectKind::Brush, 0},
      {ObjectKind::Brush, 0xFFFFFF}, {ObjectKind::Brush, 0xFF0000},
      {ObjectKind::Brush, 0x640000}, {ObjectKind::Pen, 0xFFFFFF},
      {ObjectKind::Pen, 0xFF0000},
      // Both passes at once: the colour pass's red and green, the mask pass's blue.
      {ObjectKind::Brush, 0x640000}, {ObjectKind::Brush, 0xFFFFFF},
      {ObjectKind::Pen, 0xFFFFFF},
      // The track in the colour pass; the outline's colour to fill with; full white and its
      // pen, what the ring cache measures coverage in.
      {ObjectKind::Brush, 0},        {ObjectKind::Brush, 0xFFFFFF},
      {ObjectKind::Brush, 0xFFFFFF}, {ObjectKind::Pen, 0xFFFFFF}};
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
  EXPECT_EQ(canvas.deleted.size(), 16u);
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

std::vector<std::string> callsAfterAttach(mkList& chart, RecordingCanvas& canvas,
                                          const std::vector<float>& values, bool maskPass) {
  chart.afterHDC(canvas);
  canvas.calls.clear();
  chart.draw(values, maskPass);
  return canvas.calls;
}

TEST(MkList, MaskPassDrawsTrackSectorOutlineAndTexts) {
  RecordingCanvas canvas;
  const auto made = chartOf(1);
  mkList& chart = made->chart;
  const auto calls = callsAfterAttach(chart, canvas, {50}, true);
  // Object ids follow creation order: brushes 100..104, pens 105..106, fonts 107..108.
  const std::vector<std::string> expected = {
      "fillRect 0,0,280,280 101",
      "select 104",
      "beginPath", "angleArc 140,140 r140 270 0", "endPath",
      "beginPath", "angleArc 140,140 r140 270 -210", "angleArc 140,140 r100 60 210",
      "closeFigure", "endPath", "fillPath",
      "select 106", "select 103",
      "beginPath", "angleArc 140,140 r140 270 0", "endPath",
      "beginPath", "angleArc 140,140 r140 270 -105", "angleArc 140,140 r100 165 105",
      "closeFigure", "endPath", "fillPath",
      "beginPath", "angleArc 140,140 r140 270 0", "endPath",
      "beginPath", "angleArc 140,140 r140 270 -210", "angleArc 140,140 r100 60 210",
      "closeFigure", "endPath", "strokePath",
      "text colour 16777215",
      "select 107", "drawText 40,70,240,160",
      "select 108", "drawText 90,160,190,206"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(canvas.texts, (std::vector<std::u16string>{u"50.0", u"L"}));
}

TEST(MkList, ColourPassFillsTheTrackBlackAndDrawsInWhite) {
  RecordingCanvas canvas;
  const auto made = chartOf(1);
  mkList& chart = made->chart;
  const auto calls = callsAfterAttach(chart, canvas, {50}, false);
  EXPECT_EQ(calls.front(), "fillRect 0,0,280,280 100");
  EXPECT_EQ(calls.at(1), "select 112");  // the track's black
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "fillPath"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "select 105"), 1);  // white pen
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "select 102"), 1);  // white brush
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
