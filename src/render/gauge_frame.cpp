#include "render/gauge_frame.h"

#include <new>

namespace {

// The two drawings of every frame: the mask pass gives the alpha, the colour pass the colours.
constexpr bool kMaskPass = true;
constexpr bool kColourPass = false;

}  // namespace

GaugeFrame::GaugeFrame(std::unique_ptr<ChartSurface> drawing, std::unique_ptr<clsAlpha> alpha)
    : drawing_(std::move(drawing)), alpha_(std::move(alpha)) {}

std::unique_ptr<GaugeFrame> GaugeFrame::create(const ChartHeader& header,
                                               const FrameSurfaceFactory& makeSurface,
                                               std::string* err, const FrameStyle& style) {
  std::unique_ptr<ChartSurface> drawing = ChartSurface::create(header, makeSurface, err, style);
  if (!drawing) return nullptr;
  try {
    auto alpha = std::make_unique<clsAlpha>(drawing->surface().pixels(),
                                            drawing->layout().width(), drawing->layout().height());
    return std::unique_ptr<GaugeFrame>(new GaugeFrame(std::move(drawing), std::move(alpha)));
  } catch (const std::bad_alloc&) {
    *err = "no memory for the frame's alpha store";
    return nullptr;
  }
}

void GaugeFrame::paint(const std::vector<float>& values) {
  drawing_->chart().draw(values, kMaskPass);
  alpha_->save();
  drawing_->chart().draw(values, kColourPass);
  alpha_->load();
}
