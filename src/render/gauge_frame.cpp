#include "render/gauge_frame.h"

#include <new>

GaugeFrame::GaugeFrame(std::unique_ptr<mkList> chart, std::unique_ptr<FrameSurface> surface,
                       std::unique_ptr<clsAlpha> alpha)
    : surface_(std::move(surface)), alpha_(std::move(alpha)), chart_(std::move(chart)) {
  chart_->afterHDC(surface_->canvas());
}

std::unique_ptr<GaugeFrame> GaugeFrame::create(const ChartHeader& header, std::string* err) {
  auto chart = std::make_unique<mkList>(header.minValues, header.maxValues, header.precisions,
                                        header.labels);
  std::unique_ptr<FrameSurface> surface = createFrameSurface(chart->getX(), chart->getY(), err);
  if (!surface) return nullptr;
  try {
    auto alpha = std::make_unique<clsAlpha>(surface->pixels(), chart->getX(), chart->getY());
    return std::unique_ptr<GaugeFrame>(
        new GaugeFrame(std::move(chart), std::move(surface), std::move(alpha)));
  } catch (const std::bad_alloc&) {
    if (err) *err = "no memory for the frame's alpha store";
    return nullptr;
  }
}

void GaugeFrame::paint(const std::vector<float>& values) {
  chart_->draw(values, true);
  alpha_->save();
  chart_->draw(values, false);
  alpha_->load();
}
