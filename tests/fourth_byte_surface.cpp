/*
 * Copies the pixels under a text's box, lets the wrapped canvas draw the text, then puts back each
 * copied pixel's fourth byte, so the new colours stay. The canvas reads and writes the platform
 * surface's pixel memory directly.
 */
#include "tests/fourth_byte_surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/platform_frame_surface.h"
#include "tests/wrapped_surface.h"

namespace {

class TextKeepsFourthByte final : public ForwardingCanvas {
 public:
  TextKeepsFourthByte(Canvas& inner, std::uint32_t* pixels, int width, int height, RowOrder order)
      : ForwardingCanvas(inner), pixels_(pixels), width_(width), height_(height), order_(order) {}

  void drawText(std::u16string_view text, const Rect& box) override {
    // Clipped to the frame, as the box may reach past it and the pixels are addressed by raw
    // pointer.
    const int top = std::max(box.top, 0), bottom = std::min(box.bottom, height_);
    const int left = std::max(box.left, 0), right = std::min(box.right, width_);
    if (top >= bottom || left >= right) return inner_.drawText(text, box);
    saved_.clear();
    for (int y = top; y < bottom; ++y) {
      const std::uint32_t* row = rowOf(y);
      saved_.insert(saved_.end(), row + left, row + right);
    }
    inner_.drawText(text, box);
    // Walks rows and columns in the order they were saved, so `kept` stays on the same pixel as
    // `p`.
    auto kept = saved_.begin();
    for (int y = top; y < bottom; ++y)
      for (std::uint32_t* p = rowOf(y) + left; p < rowOf(y) + right; ++p, ++kept)
        std::memcpy(reinterpret_cast<std::uint8_t*>(p) + 3,
                    reinterpret_cast<const std::uint8_t*>(&*kept) + 3, 1);
  }

 private:
  std::uint32_t* rowOf(int y) const {
    // Bottom-up with height 4, y 0 is memory row 3.
    const int row = order_ == RowOrder::TopDown ? y : height_ - 1 - y;
    return pixels_ + std::size_t(row) * std::size_t(width_);
  }

  std::uint32_t* pixels_;
  int width_, height_;
  RowOrder order_;
  std::vector<std::uint32_t> saved_;
};

}  // namespace

std::unique_ptr<FrameSurface> textKeepsFourthByteSurface(int width, int height, std::string* err) {
  auto inner = createPlatformFrameSurface(width, height, err);
  if (!inner) return nullptr;
  // Read before the move below, which leaves `inner` null.
  std::uint32_t* pixels = inner->pixels();
  const RowOrder order = inner->rowOrder();
  return std::make_unique<WrappedSurface<TextKeepsFourthByte>>(std::move(inner), pixels, width,
                                                               height, order);
}
