/*
 * Blends a gauge frame into a new surface of the film picture's size, pixel by pixel. The surfaces
 * may store their rows in either order, so their rows are found through rowStart, while the film's
 * pixels are read top row first.
 */
#include "convert/film_overlay.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Premultiplied `over` on top of opaque or straight `under` (made premultiplied first):
// every channel c = over + under × (255 − over's alpha) / 255, rounded.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
  const std::uint32_t bottomAlpha = channel(bottom, 24);
  const std::uint32_t keep = 255 - channel(top, 24);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t under = channel(bottom, shift);
    if (shift < 24) under = (under * bottomAlpha + 127) / 255;  // straight to premultiplied
    // No carry into the next channel while top's colours are at most its alpha: alpha 128, colour
    // 64 over opaque 200 gives 64 + 100 = 164.
    out |= (channel(top, shift) + (under * keep + 127) / 255) << shift;
  }
  return out;
}

// Row `y` (from the top) of a surface's memory.
std::size_t rowStart(const FrameSurface& s, int y) {
  const int stored = s.rowOrder() == RowOrder::TopDown ? y : s.height() - 1 - y;
  return std::size_t(stored) * std::size_t(s.width());
}

}  // namespace

std::unique_ptr<FrameSurface> overlayOnFilm(const FrameSurface& gauges, const FilmPicture& film,
                                            const FrameSurfaceFactory& makeSurface,
                                            std::string* err) {
  std::unique_ptr<FrameSurface> out = makeSurface(film.width, film.height, err);
  if (!out) return nullptr;
  // Negative when the gauges are wider than the film, which crops both sides: 100 against 140
  // gives −20, so x = 0 shows gauge column 20.
  const int left = (film.width - gauges.width()) / 2;
  const int top = (film.height - gauges.height()) / 2;
  for (int y = 0; y < film.height; ++y) {
    const std::uint32_t* picture = film.pixels.data() + std::size_t(y) * std::size_t(film.width);
    std::uint32_t* row = out->pixels() + rowStart(*out, y);
    const int gy = y - top;
    for (int x = 0; x < film.width; ++x) {
      const int gx = x - left;
      const bool inside = gy >= 0 && gy < gauges.height() && gx >= 0 && gx < gauges.width();
      // Outside the gauges a fully transparent pixel leaves just the picture, premultiplied.
      const std::uint32_t gauge = inside ? gauges.pixels()[rowStart(gauges, gy) + gx] : 0;
      row[x] = over(gauge, picture[x]);
    }
  }
  return out;
}
