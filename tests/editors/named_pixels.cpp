/*
 * Picks one pixel of a drawn gauge frame for each entry of a fixed table of kinds. A pixel
 * qualifies by its alpha, by the region of the gauge it lies in and by how close its composite
 * comes to those of its left and right neighbours. Of those that qualify, the search keeps the one
 * whose composite would change most if premultiplied colours were read as straight.
 */
#include "tests/editors/named_pixels.h"

#include <cmath>

namespace {

// The hole, and the track's band between its two outlines.
enum class Region { Hole, Track };

struct PixelKind {
  const char* name;
  Region region;
  int lowestAlpha;  // the alphas the kind takes, both included
  int highestAlpha;
};

// The pixels are returned in this order. The edge kinds leave out the alphas at both ends, so that
// only blended pixels match: 101 to 254 lies strictly between the unfilled track's 100 and the
// sector's 255.
const PixelKind kKinds[] = {
    {"transparent hole", Region::Hole, 0, 0},
    {"translucent track", Region::Track, 100, 100},
    {"opaque sector", Region::Track, 255, 255},
    {"text edge", Region::Hole, 1, 254},
    {"sector edge", Region::Track, 101, 254},
};

// How far from a ring's circle its outline (2 pixels wide, centred on it) and the outline's
// anti-aliasing reach.
constexpr double kOutlineReach = 3;
constexpr int kNeighbourLevels = 2;

// Adding 127 before the division rounds to the nearest level: colour 0 at alpha 100 over 200 is (0
// + 200 * 155 + 127) / 255 = 122, where plain division would give 121.
int channelComposite(int colour, int alpha, int background) {
  return (colour * alpha + background * (255 - alpha) + 127) / 255;
}

// Distances run from the pixel's centre, hence the 0.5. With an inner radius of 40 the hole ends
// below 37 and the track starts above 43.
bool inRegion(const GaugeLayout& layout, Region region, int x, int y) {
  const double r = std::hypot(x + 0.5 - layout.centreX(0), y + 0.5 - layout.centreY(0));
  if (region == Region::Hole) return r < layout.innerRadius() - kOutlineReach;
  return r > layout.innerRadius() + kOutlineReach && r < layout.outerRadius() - kOutlineReach;
}

Rgb shownAt(const Picture& drawn, int x, int y, Rgb background) {
  return compositeOver(drawn.colourAt(x, y), drawn.alphaAt(x, y), background);
}

// The first and last columns lack a neighbour and are refused. Composites are compared, not stored
// colours, because a blend shows only the former.
bool levelWithNeighbours(const Picture& drawn, int x, int y, Rgb background) {
  if (x == 0 || x + 1 == drawn.width) return false;
  const Rgb own = shownAt(drawn, x, y, background);
  return levelsApart(own, shownAt(drawn, x - 1, y, background)) <= kNeighbourLevels &&
         levelsApart(own, shownAt(drawn, x + 1, y, background)) <= kNeighbourLevels;
}

// How far premultiplied colours read as straight would take the pixel from its composite.
int premultipliedError(Rgb colour, int alpha, Rgb background) {
  // This is 0 for an opaque or a black pixel, which premultiplying leaves unchanged. White at
  // alpha 100 over black gives 100 against 39, so 61.
  return levelsApart(compositeOver(colour, alpha, background),
                     compositeOver(premultipliedColour(colour, alpha), alpha, background));
}

bool choose(const Picture& drawn, const GaugeLayout& layout, Rgb background,
            const PixelKind& kind, NamedPixel* pixel) {
  // Starting below 0 lets a pixel with error 0 be taken, without which the opaque kind would never
  // find one.
  int bestError = -1;
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < drawn.width; ++x) {
      const int alpha = drawn.alphaAt(x, y);
      if (alpha < kind.lowestAlpha || alpha > kind.highestAlpha ||
          !inRegion(layout, kind.region, x, y) || !levelWithNeighbours(drawn, x, y, background))
        continue;
      const int error = premultipliedError(drawn.colourAt(x, y), alpha, background);
      if (error <= bestError) continue;
      bestError = error;
      *pixel = {kind.name, x, y, drawn.colourAt(x, y), alpha};
    }
  return bestError >= 0;
}

}  // namespace

Rgb compositeOver(Rgb colour, int alpha, Rgb background) {
  return {channelComposite(colour.red, alpha, background.red),
          channelComposite(colour.green, alpha, background.green),
          channelComposite(colour.blue, alpha, background.blue)};
}

Rgb premultipliedColour(Rgb colour, int alpha) {
  const auto times = [alpha](int c) { return (c * alpha + 127) / 255; };
  return {times(colour.red), times(colour.green), times(colour.blue)};
}

bool chooseNamedPixels(const Picture& drawn, const GaugeLayout& layout, Rgb background,
                       std::vector<NamedPixel>* pixels, std::string* err) {
  pixels->clear();
  for (const PixelKind& kind : kKinds) {
    NamedPixel pixel;
    if (!choose(drawn, layout, background, kind, &pixel)) {
      *err = std::string("the drawn frame has no pixel for \"") + kind.name + "\"";
      return false;
    }
    pixels->push_back(pixel);
  }
  return true;
}
