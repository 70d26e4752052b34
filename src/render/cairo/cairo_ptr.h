#pragma once
#include <cairo.h>

#include <memory>

// One owner for each kind of Cairo object: it frees the object with Cairo's own call when it
// goes, as GObjectPtr does for Pango's objects.
template <auto Free>
struct CairoFree {
  template <typename T>
  void operator()(T* object) const {
    Free(object);
  }
};

using CairoContext = std::unique_ptr<cairo_t, CairoFree<cairo_destroy>>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoFree<cairo_surface_destroy>>;
using CairoPath = std::unique_ptr<cairo_path_t, CairoFree<cairo_path_destroy>>;
using CairoFontOptions =
    std::unique_ptr<cairo_font_options_t, CairoFree<cairo_font_options_destroy>>;
