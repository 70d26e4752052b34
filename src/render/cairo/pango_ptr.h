#pragma once
#include <pango/pango.h>

#include <memory>

// Owners of Pango's plain (not GObject) structures, freed with Pango's own calls.
struct FontDescriptionFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

struct FontMetricsUnref {
  void operator()(PangoFontMetrics* m) const { pango_font_metrics_unref(m); }
};
using FontMetrics = std::unique_ptr<PangoFontMetrics, FontMetricsUnref>;
