/*
 * Turns a face name and a pixel height into a Pango font description whose cell has that height.
 * cellSizedFont builds the family list, measures it at a trial size through fontCell and scales
 * that size to the wanted height. fontCell and chosenFamily both load the font through the
 * context, so they report on the face picked there, which may not be the one asked for.
 */
#include "render/cairo/cell_sized_font.h"

#include <algorithm>
#include <cmath>

#include "base/utf16_text.h"
#include "render/cairo/gobject_ptr.h"

namespace {

// Pango reads a family list as comma-separated names, so a comma cannot be part of one.
std::string familyName(std::u16string_view face) {
  std::string name = wstringToString(face);
  std::replace(name.begin(), name.end(), ',', ' ');
  return name;
}

FontDescription sizedDescription(const std::string& families, int sizeInPangoUnits) {
  FontDescription font(pango_font_description_new());
  pango_font_description_set_family(font.get(), families.c_str());
  pango_font_description_set_weight(font.get(), PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font.get(), PANGO_STYLE_NORMAL);
  // An absolute size is in device units, so the context's resolution does not scale it as it would
  // a point size.
  pango_font_description_set_absolute_size(font.get(), sizeInPangoUnits);
  return font;
}

}  // namespace

std::string fallbackFamilies(std::u16string_view face) {
  std::string families = familyName(face);
  if (!families.empty()) families += ',';
  return families + "IPAPGothic,Noto Sans CJK JP,sans-serif";
}

FontCell fontCell(PangoContext* context, const PangoFontDescription* font) {
  GObjectPtr<PangoFont> loaded(pango_context_load_font(context, font));
  if (!loaded) return {};
  const FontMetrics metrics(pango_font_get_metrics(loaded.get(), nullptr));
  return {pango_font_metrics_get_ascent(metrics.get()) / double(PANGO_SCALE),
          pango_font_metrics_get_descent(metrics.get()) / double(PANGO_SCALE)};
}

std::string chosenFamily(PangoContext* context, const PangoFontDescription* font) {
  GObjectPtr<PangoFont> loaded(pango_context_load_font(context, font));
  if (!loaded) return {};
  FontDescription used(pango_font_describe(loaded.get()));
  // The string belongs to `used`, so the result is copied from it before `used` is freed.
  const char* family = pango_font_description_get_family(used.get());
  return family ? family : "";
}

FontDescription cellSizedFont(PangoContext* context, int cellHeight, std::u16string_view face) {
  const std::string families = fallbackFamilies(face);
  const int height = std::max(cellHeight, 1);
  const int trialSize = 1000 * PANGO_SCALE;
  const double trialCell = fontCell(context, sizedDescription(families, trialSize).get()).height();
  // When no font loads, fontCell gives height 0; this keeps it out of the division and uses the
  // cell height itself as the font size.
  if (!(trialCell > 0)) return sizedDescription(families, height * PANGO_SCALE);
  const double size = trialSize * height / trialCell;
  return sizedDescription(families, static_cast<int>(std::lround(size)));
}
