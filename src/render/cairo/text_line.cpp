#include "render/cairo/text_line.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/cairo/cairo_ptr.h"
#include "render/cairo/mnemonic_line.h"
#include "render/cairo/pango_ptr.h"
#include "render/cairo/path_point.h"

namespace {

using Layout = GObjectPtr<PangoLayout>;

void setLabelFontOptions(PangoContext* context) {
  const CairoFontOptions options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_subpixel_order(options.get(), CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options.get());  // Pango keeps a copy
}

Layout plainLayout(PangoContext* context, const PangoFontDescription* font,
                   const std::string& utf8) {
  Layout layout(pango_layout_new(context));
  pango_layout_set_font_description(layout.get(), font);
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

// Where an underline goes, in pixels below the baseline, and how thick it is: the font's
// own underline, raised where needed so that it stays inside the cell. The box a label is
// drawn in is often exactly one cell high, and the underline of a gothic face with a short
// descent would otherwise lie below the box and be clipped away.
struct UnderlinePlace {
  double below = 0;
  double thickness = 1;
};

UnderlinePlace underlinePlace(PangoContext* context, const PangoFontDescription* font) {
  const FontMetrics metrics(pango_context_get_metrics(context, font, nullptr));
  const double descent = pango_units_to_double(pango_font_metrics_get_descent(metrics.get()));
  UnderlinePlace place;
  place.thickness = std::max(1.0, std::round(pango_units_to_double(
                                      pango_font_metrics_get_underline_thickness(metrics.get()))));
  place.below = std::round(
      std::min(-pango_units_to_double(pango_font_metrics_get_underline_position(metrics.get())),
               std::floor(descent) - place.thickness));
  return place;
}

// Underlines each range under its character's logical width. (originX, originY) is the
// layout's top-left corner in whole pixels.
void drawUnderlines(cairo_t* cr, PangoLayout* layout, const MnemonicLine& line,
                    const UnderlinePlace& place, double originX, double originY) {
  const double baseline =
      originY + std::floor(pango_units_to_double(pango_layout_get_baseline(layout)));
  for (const MnemonicLine::Range& range : line.underlined) {
    PangoRectangle character;
    pango_layout_index_to_pos(layout, static_cast<int>(range.begin), &character);
    const double x0 =
        originX + pango_units_to_double(std::min(character.x, character.x + character.width));
    const double width = pango_units_to_double(std::abs(character.width));
    cairo_rectangle(cr, x0, baseline + place.below, width, place.thickness);
  }
  cairo_fill(cr);
}

// The layout's top-left corner that centres its cell in the box, in whole pixels.
PathPoint centredOrigin(PangoLayout* layout, const Rect& box) {
  PangoRectangle cell;
  pango_layout_get_extents(layout, nullptr, &cell);
  const double width = pango_units_to_double(cell.width);
  const double height = pango_units_to_double(cell.height);
  return {std::round(box.left + (box.width() - width) / 2 - pango_units_to_double(cell.x)),
          std::round(box.top + (box.height() - height) / 2 - pango_units_to_double(cell.y))};
}

}  // namespace

TextContext createTextContext() {
  const GObjectPtr<PangoFontMap> fontMap(pango_cairo_font_map_new());
  TextContext context(pango_font_map_create_context(fontMap.get()));  // holds its own reference
  setLabelFontOptions(context.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  pango_context_set_language(context.get(), pango_language_from_string("ja"));
  return context;
}

void drawTextLine(cairo_t* cr, PangoContext* context, const PangoFontDescription* font,
                  Colour colour, std::u16string_view text, const Rect& box) {
  pango_cairo_update_context(cr, context);
  const MnemonicLine line = mnemonicLine(text);
  const Layout layout = plainLayout(context, font, line.utf8);
  const PathPoint origin = centredOrigin(layout.get(), box);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
  cairo_clip(cr);
  cairo_set_source_rgb(cr, redOf(colour) / 255.0, greenOf(colour) / 255.0, blueOf(colour) / 255.0);
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, layout.get());
  if (!line.underlined.empty())
    drawUnderlines(cr, layout.get(), line, underlinePlace(context, font), origin.x, origin.y);
  cairo_restore(cr);
  cairo_new_path(cr);
}
