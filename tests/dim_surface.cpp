#include "tests/dim_surface.h"

#include "render/platform_frame_surface.h"
#include "tests/wrapped_surface.h"

namespace {

// The platform's canvas with full white (and the mask's full blue) a shade darker, in both
// passes alike: one pass still gives them, but the rings are no longer white on black, which
// the ring layer's measures need.
class DimCanvas final : public ForwardingCanvas {
 public:
  using ForwardingCanvas::ForwardingCanvas;
  DrawingObject createSolidBrush(Colour c) override { return inner_.createSolidBrush(dim(c)); }
  DrawingObject createPen(int w, Colour c) override { return inner_.createPen(w, dim(c)); }
  void setTextColour(Colour c) override { inner_.setTextColour(dim(c)); }

 private:
  static Colour dim(Colour c) { return c == 0xFFFFFF ? 0xF0F0F0 : c == 0xFF0000 ? 0xF00000 : c; }
};

}  // namespace

std::unique_ptr<FrameSurface> dimSurface(int width, int height, std::string* err) {
  auto inner = createPlatformFrameSurface(width, height, err);
  if (!inner) return nullptr;
  return std::make_unique<WrappedSurface<DimCanvas>>(std::move(inner));
}
