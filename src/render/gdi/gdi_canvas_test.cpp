// The gauges' fonts as GDI made them, read back from the device context the chart draws on.
#include "render/gdi/gdi_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "render/mkList.h"

namespace {

// A memory device context of its own, deleted with the object.
class MemoryDc {
 public:
  MemoryDc() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryDc() { DeleteDC(dc_); }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

struct FontSeen {
  LOGFONTW logical{};
  TEXTMETRICW metrics{};
};

// The font the context holds now, as it was asked for and as GDI realised it.
FontSeen currentFont(HDC dc) {
  FontSeen seen;
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  EXPECT_EQ(GetObjectW(font, sizeof seen.logical, &seen.logical), int(sizeof seen.logical));
  EXPECT_TRUE(GetTextMetricsW(dc, &seen.metrics));
  return seen;
}

struct FontCase {
  const char* name;
  const FontSeen& seen;
  LONG height;
};

// The chart selects the value font when it is attached and draws a gauge's label last.
TEST(GdiCanvas, GaugeFontsHaveTheirCellHeightsAndTheChartsArguments) {
  const MemoryDc dc;
  GdiCanvas canvas(dc.get());
  const GaugeLayout layout({0}, {100});
  mkList chart(layout, {0}, {u"km/h"});
  chart.afterHDC(canvas);
  const FontSeen value = currentFont(dc.get());
  chart.draw({50}, false);
  const FontSeen label = currentFont(dc.get());
  for (const FontCase& c : {FontCase{"value", value, 90}, FontCase{"label", label, 46}}) {
    SCOPED_TRACE(c.name);
    const LOGFONTW& f = c.seen.logical;
    EXPECT_EQ(f.lfHeight, c.height) << "positive: the cell height";
    EXPECT_EQ(f.lfWidth, 0);
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_EQ(f.lfOrientation, 0);
    EXPECT_EQ(f.lfWeight, FW_NORMAL);
    EXPECT_EQ(f.lfItalic, FALSE);
    EXPECT_EQ(f.lfUnderline, FALSE);
    EXPECT_EQ(f.lfStrikeOut, FALSE);
    EXPECT_EQ(f.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(f.lfOutPrecision, OUT_OUTLINE_PRECIS);
    EXPECT_EQ(f.lfClipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(f.lfQuality, ANTIALIASED_QUALITY) << "grey-scale, never ClearType's colours";
    EXPECT_EQ(f.lfPitchAndFamily, 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(f.lfFaceName)),
              u"ＭＳ Ｐゴシック");
    const TEXTMETRICW& m = c.seen.metrics;
    EXPECT_EQ(m.tmHeight, c.height) << "ascent and descent make the cell";
    EXPECT_EQ(m.tmAscent + m.tmDescent, c.height);
    EXPECT_EQ(m.tmWeight, FW_NORMAL);
    EXPECT_EQ(m.tmItalic, 0);
    EXPECT_EQ(m.tmUnderlined, 0);
    EXPECT_EQ(m.tmStruckOut, 0);
  }
}

}  // namespace
