#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "render/rect.h"

// Where the gauges' boxes lie in the frame, found fast: the frame is cut into square tiles,
// and each tile knows the boxes that reach into it, in drawing order. Boxes of neighbouring
// gauges overlap (a ring's outline, a wide value text); most pixels lie in one box only.
class GaugeTiles {
 public:
  // The boxes within a frame of width × height pixels, in drawing order; an empty box is in
  // no tile.
  GaugeTiles(std::vector<Rect> boxes, int width, int height);

  // The gauges whose boxes reach into the tile of pixel (x, y), in drawing order.
  std::span<const int> near(int x, int y) const {
    const std::size_t t =
        std::size_t(unsigned(y) / kTile) * std::size_t(across_) + std::size_t(unsigned(x) / kTile);
    return {gauges_.data() + from_[t], gauges_.data() + from_[t + 1]};
  }
  // Calls `each` with every gauge whose box reaches into a tile of `area` (within the frame),
  // once a tile.
  template <typename Each>
  void forEachIn(const Rect& area, Each each) const;
  // The first column of `area` (within the frame) that the box of a gauge after g reaches;
  // area.right when none does.
  int laterFrom(int g, const Rect& area) const;
  // For each pixel of gauge g's box, row by row, whether another gauge's box holds it too.
  std::vector<std::uint8_t> sharedPixels(int g) const;

 private:
  static constexpr int kTile = 32;  // the side of a tile, in pixels

  template <typename Each>
  void forTilesOf(const Rect& box, Each each) const;

  std::vector<Rect> boxes_;
  int across_ = 0;  // tiles in a row
  // Tile t's gauges are gauges_[from_[t]] up to gauges_[from_[t + 1]]; tiles row by row.
  std::vector<std::uint32_t> from_;
  std::vector<int> gauges_;
};

template <typename Each>
void GaugeTiles::forTilesOf(const Rect& box, Each each) const {
  if (box.width() <= 0 || box.height() <= 0) return;
  for (int ty = box.top / kTile; ty <= (box.bottom - 1) / kTile; ++ty)
    for (int tx = box.left / kTile; tx <= (box.right - 1) / kTile; ++tx)
      each(std::size_t(ty) * std::size_t(across_) + std::size_t(tx));
}

template <typename Each>
void GaugeTiles::forEachIn(const Rect& area, Each each) const {
  forTilesOf(area, [&](std::size_t t) {
    for (std::uint32_t k = from_[t]; k < from_[t + 1]; ++k) each(gauges_[k]);
  });
}
