/*
 * Builds the chart first, because its getX and getY give the size asked of the surface factory,
 * then joins the two by handing the surface's canvas to the chart.
 */
#include "render/chart_surface.h"

ChartSurface::ChartSurface(std::unique_ptr<mkList> chart, std::unique_ptr<FrameSurface> surface)
    : surface_(std::move(surface)), chart_(std::move(chart)) {
  // Goes through the member: the parameter was moved from above and is null by now.
  chart_->afterHDC(surface_->canvas());
}

std::unique_ptr<ChartSurface> ChartSurface::create(const ChartHeader& header,
                                                   const FrameSurfaceFactory& makeSurface,
                                                   std::string* err,
                                                   const FrameStyle& style) {
  auto chart = std::make_unique<mkList>(header.minValues, header.maxValues, header.precisions,
                                        header.labels, style);
  std::unique_ptr<FrameSurface> surface = makeSurface(chart->getX(), chart->getY(), err);
  if (!surface) return nullptr;
  return std::unique_ptr<ChartSurface>(new ChartSurface(std::move(chart), std::move(surface)));
}

std::size_t ChartSurface::pixelCount() const {
  // Each side is widened before multiplying, so the product is not computed in int.
  return std::size_t(surface_->width()) * std::size_t(surface_->height());
}
