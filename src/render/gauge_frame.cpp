#include "render/gauge_frame.h"

#include <new>

namespace {

// The two drawings of every frame: the mask pass gives the alpha, the colour pass the colours.
constexpr bool kMaskPass = true;
constexpr bool kColourPass = false;

}  // namespace

GaugeFrame::GaugeFrame(std::unique_ptr<mkList> chart, std::unique_ptr<FrameSurface> surface,
                       std::unique_ptr<clsAlpha> alpha)
    : surface_(std::move(surface)), alpha_(std::move(alpha)), chart_(std::move(chart)) {
  chart_->afterHDC(surface_->canvas());
}

std::unique_ptr<GaugeFrame> GaugeFrame::create(const ChartHeader& header,
                                               const FrameSurfaceFactory& makeSurface,
                                               std::string* err) {
  auto chart = std::make_unique<mkList>(header.minValues, header.maxValues, header.precisions,
                                        header.labels);
  std::unique_ptr<FrameSurface> surface = makeSurface(chart->getX(), chart->getY(), err);
  if (!surface) return nullptr;
  try {
    auto alpha = std::make_unique<clsAlpha>(surface->pixels(), chart->getX(), chart->getY());
    return std::unique_ptr<GaugeFrame>(
        new GaugeFrame(std::move(chart), std::move(surface), std::move(alpha)));
  } catch (const std::bad_alloc&) {
    *err = "no memory for the frame's alpha store";
    return nullptr;
  }
}

void GaugeFrame::paint(const std::vector<float>& values) {
  chart_->draw(values, kMaskPass);
  alpha_->save();
  chart_->draw(values, kColourPass);
  alpha_->load();
}
