/*
 * Sorts the gauges' boxes into per-tile lists once, in the constructor, so that the queries walk
 * only the lists of the tiles under their area. A tile list is a coarse answer, so each query then
 * intersects the boxes it finds with its own area.
 */
#include "render/gauge_tiles.h"

#include <algorithm>

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool meet(const Rect& a, const Rect& b) {
  const Rect both = intersect(a, b);
  return both.width() > 0 && both.height() > 0;
}

}  // namespace

GaugeTiles::GaugeTiles(std::vector<Rect> boxes, int width, int height)
    : boxes_(std::move(boxes)), across_((width + kTile - 1) / kTile) {
  const int down = (height + kTile - 1) / kTile;
  std::vector<std::uint32_t> count(std::size_t(across_) * std::size_t(down) + 1, 0);
  // Counting one slot up lets the running sum turn count[t] into tile t's first index: tiles
  // holding 2, 0 and 1 boxes give 0, 2, 2, 3.
  for (const Rect& box : boxes_) forTilesOf(box, [&](std::size_t t) { ++count[t + 1]; });
  for (std::size_t t = 1; t < count.size(); ++t) count[t] += count[t - 1];
  // Copied before the fill, which advances count[t] as tile t's write position.
  from_ = count;
  gauges_.assign(from_.back(), 0);
  for (int g = 0; g < int(boxes_.size()); ++g)  // in drawing order within each tile
    forTilesOf(boxes_[std::size_t(g)], [&](std::size_t t) { gauges_[count[t]++] = g; });
}

int GaugeTiles::laterFrom(int g, const Rect& area) const {
  int from = area.right;
  forEachIn(area, [&](int h) {
    const Rect& box = boxes_[std::size_t(h)];
    if (h > g && meet(box, area)) from = std::min(from, std::max(box.left, area.left));
  });
  return from;
}

std::vector<std::uint8_t> GaugeTiles::sharedPixels(int g) const {
  const Rect& box = boxes_[std::size_t(g)];
  const int width = std::max(box.width(), 0);
  std::vector<std::uint8_t> shared(std::size_t(width) * std::size_t(std::max(box.height(), 0)), 0);
  // A neighbour sharing several tiles comes up once for each; marking its pixels again changes
  // nothing.
  forEachIn(box, [&](int h) {
    if (h == g) return;
    const Rect both = intersect(box, boxes_[std::size_t(h)]);
    for (int y = both.top; y < both.bottom; ++y)
      for (int x = both.left; x < both.right; ++x)
        shared[std::size_t(y - box.top) * std::size_t(width) + std::size_t(x - box.left)] = 1;
  });
  return shared;
}
