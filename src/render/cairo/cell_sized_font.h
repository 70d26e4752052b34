#pragma once
#include <pango/pango.h>

#include <string>
#include <string_view>

#include "render/cairo/pango_ptr.h"

// The vertical metrics of a font in pixels, unrounded: the cell is ascent plus descent.
struct FontCell {
  double ascent = 0;
  double descent = 0;
  double height() const { return ascent + descent; }
};

// The Pango family list asked for a face: the face itself, then IPAPGothic (a proportional
// gothic of the same design family as the faces Windows charts ask for), Noto Sans CJK JP,
// and whatever sans-serif face fontconfig has.
std::string fallbackFamilies(std::u16string_view face);

// A normal-weight font of those families whose cell, measured on the face fontconfig
// actually chooses, is `cellHeight` pixels. The size is found by measuring the face at a
// trial size and scaling, since cell height is linear in size when metrics are not hinted.
FontDescription cellSizedFont(PangoContext* context, int cellHeight, std::u16string_view face);

// The cell of the face the context chooses for the description.
FontCell fontCell(PangoContext* context, const PangoFontDescription* font);

// The family name of that face, e.g. "IPAPGothic".
std::string chosenFamily(PangoContext* context, const PangoFontDescription* font);
