#pragma once
#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string_view>

#include "render/cairo/gobject_ptr.h"
#include "render/colour.h"
#include "render/rect.h"

using TextContext = GObjectPtr<PangoContext>;

// A Pango context with a font map of its own, for drawing labels into a frame. Glyphs are
// grey-scale anti-aliased, never sub-pixel (coloured fringes would show in the alpha); outlines
// and metrics are not hinted, so a font's cell grows linearly with its size and a text's
// position does not jump between sizes. The language is Japanese, so that CJK faces draw
// Japanese glyph forms.
TextContext createTextContext();

// One line of `text` in `font` and `colour`, centred both ways in `box` by its logical cell
// (not its ink) and clipped to it, with the ampersand rules of mnemonicLine. The origin is
// rounded to whole pixels, as a device context places text. Cairo's path is not kept.
void drawTextLine(cairo_t* cr, PangoContext* context, const PangoFontDescription* font,
                  Colour colour, std::u16string_view text, const Rect& box);
