#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include "render/cairo/cairo_frame_surface.h"
#include "render/cairo/cell_sized_font.h"

namespace {

// The chart's face: "ＭＳ Ｐゴシック".
constexpr std::u16string_view kChartFace = u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
// The face the measurements below are made on, asked for by its own name so that they do not
// depend on which face fontconfig puts in for the chart's.
constexpr std::u16string_view kIpaPGothic = u"IPAPGothic";

std::uint8_t blueAt(const FrameSurface& s, int x, int y) {
  return s.pixels()[static_cast<std::size_t>(y) * s.width() + x] & 0xFF;
}

// The smallest box holding every pixel with some blue; empty when there is none.
Rect inkOf(const FrameSurface& s) {
  Rect ink{s.width(), s.height(), 0, 0};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (blueAt(s, x, y) > 0)
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
               std::max(ink.bottom, y + 1)};
  return ink.width() > 0 ? ink : Rect{};
}

// White text in `face` with a cell of `cell` pixels, on a transparent surface.
std::unique_ptr<CairoFrameSurface> textSurface(std::u16string_view face, std::u16string_view text,
                                               const Rect& box, int cell) {
  std::string err;
  auto surface = CairoFrameSurface::create(300, 160, &err);
  EXPECT_TRUE(surface) << err;
  Canvas& canvas = surface->canvas();
  canvas.select(canvas.createFont(cell, face));
  canvas.setTransparentTextBackground();
  canvas.setTextColour(rgb(255, 255, 255));
  canvas.drawText(text, box);
  return surface;
}

bool samePixels(const FrameSurface& a, const FrameSurface& b, int fromRow, int toRow) {
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < a.width(); ++x)
      if (blueAt(a, x, y) != blueAt(b, x, y)) return false;
  return true;
}

class CairoText : public testing::Test {
 protected:
  void SetUp() override {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    std::string err;
    probe_ = CairoCanvas::create(s, &err);
    cairo_surface_destroy(s);  // the canvas's drawing context keeps the surface alive
    ASSERT_TRUE(probe_) << err;
  }
  PangoContext* context() { return probe_->textContext(); }

 private:
  std::unique_ptr<CairoCanvas> probe_;
};

// Measurements of text laid out in IPAPGothic: its cell, its baseline, where its underline
// and its ink fall. Skipped where fontconfig puts another face in for IPAPGothic.
class CairoTextOnIpaPGothic : public CairoText {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CairoText::SetUp());
    const std::string family =
        chosenFamily(context(), cellSizedFont(context(), 46, kIpaPGothic).get());
    if (family != "IPAPGothic")
      GTEST_SKIP() << "fontconfig chooses \"" << family
                   << "\" for IPAPGothic; these measurements are made on IPAPGothic itself";
  }
  // Where the baseline of a line centred in `box` lies: the cell is centred, the baseline
  // is the cell's top plus the ascent.
  double baselineIn(const Rect& box, int cell) {
    const FontCell metrics = fontCell(context(), cellSizedFont(context(), cell, kIpaPGothic).get());
    return box.top + (box.height() - metrics.height()) / 2 + metrics.ascent;
  }
};

TEST_F(CairoTextOnIpaPGothic, FontCellIsTheRequestedHeightOnTheChosenFace) {
  for (const int cell : {12, 46, 90}) {
    const FontDescription font = cellSizedFont(context(), cell, kIpaPGothic);
    EXPECT_NEAR(fontCell(context(), font.get()).height(), cell, 0.02) << cell;
    // The laid-out line's cell is the font's cell, also with Japanese in it.
    GObjectPtr<PangoLayout> layout(pango_layout_new(context()));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), "Ag\xE9\x80\x9F\xE5\xBA\xA6", -1);  // "Ag速度"
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    EXPECT_NEAR(pango_units_to_double(logical.height), cell, 0.02) << cell;
  }
}

TEST_F(CairoText, ChartFaceEndsUpOnAFaceWithJapaneseGlyphs) {
  const FontDescription font = cellSizedFont(context(), 46, kChartFace);
  GObjectPtr<PangoFont> loaded(pango_context_load_font(context(), font.get()));
  ASSERT_TRUE(loaded);
  for (const gunichar c : {0x901F, 0x5EA6, 0x5FC3, 0x62CD, 0x6570})  // 速度心拍数
    EXPECT_TRUE(pango_font_has_char(loaded.get(), c))
        << std::hex << c << " in " << chosenFamily(context(), font.get());
  // Drawn, they are not the boxes shown for characters no font has.
  const Rect box{0, 0, 300, 80};
  const auto japanese = textSurface(kChartFace, u"速度", box, 46);
  const auto missing = textSurface(kChartFace, u"\u0378\u0378", box, 46);
  EXPECT_NE(inkOf(*japanese), Rect{});
  EXPECT_FALSE(samePixels(*japanese, *missing, 0, 80));
}

TEST_F(CairoTextOnIpaPGothic, InkGrowsWithTheText) {
  const Rect box{0, 0, 300, 100};
  const Rect shorter = inkOf(*textSurface(kIpaPGothic, u"3.1", box, 46));
  const Rect longer = inkOf(*textSurface(kIpaPGothic, u"3.14", box, 46));
  EXPECT_GT(shorter.width(), 10);
  EXPECT_GT(longer.width(), shorter.width() + 10);
}

TEST_F(CairoTextOnIpaPGothic, LineIsCentredByItsCellNotItsInk) {
  const int cell = 46;
  for (const Rect& box : {Rect{0, 0, 300, 46}, Rect{0, 20, 300, 120}, Rect{0, 7, 300, 60}}) {
    // "H" and "x" sit on the baseline whatever their height; "g" hangs below it.
    const double baseline = baselineIn(box, cell);
    for (const std::u16string_view text : {u"H", u"x", u"Hx"})
      EXPECT_NEAR(inkOf(*textSurface(kIpaPGothic, text, box, cell)).bottom, baseline, 1.0)
          << "box top " << box.top << " height " << box.height();
    EXPECT_GT(inkOf(*textSurface(kIpaPGothic, u"g", box, cell)).bottom, baseline + 3);
    const Rect ink = inkOf(*textSurface(kIpaPGothic, u"H", box, cell));
    EXPECT_NEAR((ink.left + ink.right) / 2.0, box.left + box.width() / 2.0, 1.5);
  }
}

TEST_F(CairoTextOnIpaPGothic, LongTextIsCutAtBothSidesOfItsBox) {
  const Rect box{100, 40, 200, 86};
  const auto surface = textSurface(kIpaPGothic, u"8888888888888888", box, 46);
  const Rect ink = inkOf(*surface);
  EXPECT_EQ(ink.left, box.left);
  EXPECT_EQ(ink.right, box.right);
  EXPECT_GE(ink.top, box.top);
  EXPECT_LE(ink.bottom, box.bottom);
}

TEST_F(CairoTextOnIpaPGothic, AmpersandsHideThemselvesAndUnderlineTheNextCharacter) {
  // In a box of the cell's own height as well, where the underline must still show.
  for (const Rect& box : {Rect{0, 0, 300, 100}, Rect{0, 0, 300, 46}}) {
    const int baseline = static_cast<int>(baselineIn(box, 46));
    struct Case {
      std::u16string_view text, lookalike;
      bool underlined;
    };
    // Above the baseline each text shows exactly what its lookalike shows.
    const Case cases[] = {{u"&a", u"a", true},      {u"x&a", u"xa", true},
                          {u"ab&", u"ab", false},   {u"a\nb", u"ab", false},
                          {u"&&&", u"&&", false},   {u"&&a&", u"&&a", false},
                          {u"x&\r\na", u"xa", true}};
    for (const Case& c : cases) {
      const auto text = textSurface(kIpaPGothic, c.text, box, 46);
      const auto lookalike = textSurface(kIpaPGothic, c.lookalike, box, 46);
      EXPECT_TRUE(samePixels(*text, *lookalike, 0, baseline - 1)) << "text " << c.text.size();
      bool inkBelow = false;
      for (int y = baseline + 2; y < box.bottom; ++y)
        for (int x = 0; x < box.right; ++x) inkBelow = inkBelow || blueAt(*text, x, y) > 64;
      EXPECT_EQ(inkBelow, c.underlined)
          << "text of " << c.text.size() << " units, box height " << box.height();
    }
  }
}

TEST_F(CairoTextOnIpaPGothic, DoubleAmpersandDrawsOneAmpersand) {
  const FontDescription font = cellSizedFont(context(), 46, kIpaPGothic);
  GObjectPtr<PangoLayout> layout(pango_layout_new(context()));
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), "&", -1);
  PangoRectangle glyph;
  pango_layout_get_pixel_extents(layout.get(), &glyph, nullptr);
  const Rect ink = inkOf(*textSurface(kIpaPGothic, u"&&", Rect{0, 0, 300, 100}, 46));
  EXPECT_GT(glyph.width, 10);
  EXPECT_NEAR(ink.width(), glyph.width, 1);
  EXPECT_NEAR(ink.height(), glyph.height, 1);
}

}  // namespace
