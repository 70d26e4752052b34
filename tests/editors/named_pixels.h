#pragma once
#include <string>
#include <vector>

#include "render/gauge_layout.h"
#include "tests/editors/picture.h"

// A pixel of a drawn frame, named by what of the gauge it shows, with its straight colour
// and its alpha.
struct NamedPixel {
  std::string name;
  int x = 0;
  int y = 0;
  Rgb colour;
  int alpha = 0;
};

// The straight-alpha composite over `background`: colour · a + background · (1 − a), rounded.
Rgb compositeOver(Rgb colour, int alpha, Rgb background);
// A straight colour premultiplied by its alpha (colour · a, rounded), as the AVI held it
// before it held straight colours.
Rgb premultipliedColour(Rgb colour, int alpha);

// The pixels that judge a composite of the drawn frame of a chart of one gauge (`layout`):
// transparent in the hole, the unfilled track (translucent black, alpha 100), the value sector
// (opaque white), an anti-aliased edge of a text (the hole holds nothing else), and the
// anti-aliased edge where the value sector meets the unfilled track; the last three clear of
// the rings' outlines. Only pixels whose composite over `background` lies within 2 levels of
// both horizontal neighbours' are taken: programs that blend in YUV 4:2:2 (MLT's `composite`)
// give two neighbouring pixels one colour, which for these is their own. Of the pixels of a
// kind, the one where premultiplied colours read as straight would show most is taken, the
// first in reading order among equals. False, naming the kind, when a kind has none.
bool chooseNamedPixels(const Picture& drawn, const GaugeLayout& layout, Rgb background,
                       std::vector<NamedPixel>* pixels, std::string* err);
