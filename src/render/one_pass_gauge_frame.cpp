#include "render/one_pass_gauge_frame.h"

#include "render/merge_passes.h"

#include <cstring>
#include <new>

OnePassGaugeFrame::OnePassGaugeFrame(std::unique_ptr<mkList> chart,
                                     std::unique_ptr<FrameSurface> surface,
                                     std::unique_ptr<std::uint32_t[]> still)
    : surface_(std::move(surface)), still_(std::move(still)), chart_(std::move(chart)) {
  chart_->afterHDC(surface_->canvas());
  chart_->drawStill();
  std::memcpy(still_.get(), surface_->pixels(), pixelCount() * sizeof(std::uint32_t));
}

std::unique_ptr<OnePassGaugeFrame> OnePassGaugeFrame::create(
    const ChartHeader& header, const FrameSurfaceFactory& makeSurface, std::string* err) {
  auto chart = std::make_unique<mkList>(header.minValues, header.maxValues, header.precisions,
                                        header.labels);
  std::unique_ptr<FrameSurface> surface = makeSurface(chart->getX(), chart->getY(), err);
  if (!surface) return nullptr;
  const std::size_t count = std::size_t(surface->width()) * std::size_t(surface->height());
  std::unique_ptr<std::uint32_t[]> still(new (std::nothrow) std::uint32_t[count]);
  if (!still) {
    *err = "no memory for the frame's still picture";
    return nullptr;
  }
  return std::unique_ptr<OnePassGaugeFrame>(
      new OnePassGaugeFrame(std::move(chart), std::move(surface), std::move(still)));
}

std::size_t OnePassGaugeFrame::pixelCount() const {
  return std::size_t(width()) * std::size_t(height());
}

void OnePassGaugeFrame::paint(const std::vector<float>& values, std::uint32_t* out) {
  std::memcpy(surface_->pixels(), still_.get(), pixelCount() * sizeof(std::uint32_t));
  chart_->drawMoving(values);
  mergePasses(surface_->pixels(), pixelCount(), out);
}

