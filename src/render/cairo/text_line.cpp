#include "render/cairo/text_line.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "render/cairo/mnemonic_line.h"

namespace {

using Layout = GObjectPtr<PangoLayout>;

void setLabelFontOptions(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

Layout mnemonicLayout(PangoContext* context, const PangoFontDescription* font,
                      std::u16string_view text) {
  const MnemonicLine line = mnemonicLine(text);
  Layout layout(pango_layout_new(context));
  pango_layout_set_font_description(layout.get(), font);
  pango_layout_set_text(layout.get(), line.utf8.data(), static_cast<int>(line.utf8.size()));
  PangoAttrList* attributes = pango_attr_list_new();
  for (const MnemonicLine::Range& range : line.underlined) {
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    underline->start_index = static_cast<guint>(range.begin);
    underline->end_index = static_cast<guint>(range.end);
    pango_attr_list_insert(attributes, underline);
  }
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);
  return layout;
}

}  // namespace

TextContext createTextContext() {
  PangoFontMap* fontMap = pango_cairo_font_map_new();
  TextContext context(pango_font_map_create_context(fontMap));
  g_object_unref(fontMap);  // the context keeps its own reference
  setLabelFontOptions(context.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  pango_context_set_language(context.get(), pango_language_from_string("ja"));
  return context;
}

void drawTextLine(cairo_t* cr, PangoContext* context, const PangoFontDescription* font,
                  Colour colour, std::u16string_view text, const Rect& box) {
  pango_cairo_update_context(cr, context);
  const Layout layout = mnemonicLayout(context, font, text);
  PangoRectangle cell;
  pango_layout_get_extents(layout.get(), nullptr, &cell);
  const double left = box.left + (box.width() - pango_units_to_double(cell.width)) / 2 -
                      pango_units_to_double(cell.x);
  const double top = box.top + (box.height() - pango_units_to_double(cell.height)) / 2 -
                     pango_units_to_double(cell.y);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
  cairo_clip(cr);
  cairo_set_source_rgb(cr, redOf(colour) / 255.0, greenOf(colour) / 255.0,
                       blueOf(colour) / 255.0);
  cairo_move_to(cr, std::round(left), std::round(top));
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
  cairo_new_path(cr);
}
