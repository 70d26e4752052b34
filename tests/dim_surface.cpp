#include "tests/dim_surface.h"

#include "render/platform_frame_surface.h"

namespace {

// The platform's canvas with full white (and the mask's full blue) a shade darker, in both
// passes alike: one pass still gives them, but the rings are no longer white on black, which
// the ring layer's measures need.
class DimCanvas final : public Canvas {
 public:
  explicit DimCanvas(Canvas& inner) : inner_(inner) {}
  DrawingObject createSolidBrush(Colour c) override { return inner_.createSolidBrush(dim(c)); }
  DrawingObject createPen(int w, Colour c) override { return inner_.createPen(w, dim(c)); }
  DrawingObject createFont(int h, std::u16string_view f) override { return inner_.createFont(h, f); }
  DrawingObject select(DrawingObject o) override { return inner_.select(o); }
  void deleteObject(DrawingObject o) override { inner_.deleteObject(o); }
  void setTransparentTextBackground() override { inner_.setTransparentTextBackground(); }
  void setTextColour(Colour c) override { inner_.setTextColour(dim(c)); }
  void fillRect(const Rect& r, DrawingObject b) override { inner_.fillRect(r, b); }
  void beginPath() override { inner_.beginPath(); }
  void angleArc(int x, int y, int r, float a, float s) override { inner_.angleArc(x, y, r, a, s); }
  void closeFigure() override { inner_.closeFigure(); }
  void endPath() override { inner_.endPath(); }
  void fillPath() override { inner_.fillPath(); }
  void strokePath() override { inner_.strokePath(); }
  void drawText(std::u16string_view t, const Rect& b) override { inner_.drawText(t, b); }

 private:
  static Colour dim(Colour c) { return c == 0xFFFFFF ? 0xF0F0F0 : c == 0xFF0000 ? 0xF00000 : c; }
  Canvas& inner_;
};

class DimSurface final : public FrameSurface {
 public:
  explicit DimSurface(std::unique_ptr<FrameSurface> inner)
      : inner_(std::move(inner)), canvas_(inner_->canvas()) {}
  Canvas& canvas() override { return canvas_; }
  std::uint32_t* pixels() override { return inner_->pixels(); }
  const std::uint32_t* pixels() const override { return inner_->pixels(); }
  int width() const override { return inner_->width(); }
  int height() const override { return inner_->height(); }
  RowOrder rowOrder() const override { return inner_->rowOrder(); }

 private:
  std::unique_ptr<FrameSurface> inner_;
  DimCanvas canvas_;
};

}  // namespace

std::unique_ptr<FrameSurface> dimSurface(int width, int height, std::string* err) {
  auto inner = createPlatformFrameSurface(width, height, err);
  if (!inner) return nullptr;
  return std::make_unique<DimSurface>(std::move(inner));
}
