#include "render/incremental_gauge_frame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "render/merge_passes.h"

IncrementalGaugeFrame::IncrementalGaugeFrame(int width, int height, RowOrder rowOrder)
    : width_(width), height_(height), rowOrder_(rowOrder) {}

std::unique_ptr<IncrementalGaugeFrame> IncrementalGaugeFrame::create(
    const ChartHeader& header, const FrameSurfaceFactory& makeSurface, std::string* err) {
  auto chart = std::make_unique<mkList>(header.minValues, header.maxValues, header.precisions,
                                        header.labels);
  std::unique_ptr<FrameSurface> surface = makeSurface(chart->getX(), chart->getY(), err);
  if (!surface) return nullptr;
  std::unique_ptr<IncrementalGaugeFrame> frame(
      new IncrementalGaugeFrame(surface->width(), surface->height(), surface->rowOrder()));
  frame->surface_ = std::move(surface);
  frame->chart_ = std::move(chart);
  frame->chart_->afterHDC(frame->surface_->canvas());
  std::string why;  // why the layer is not used: the one-pass drawing is as exact, only slower
  try {
    frame->rings_ = RingLayer::create(*frame->chart_, *frame->surface_, &why);
  } catch (const std::bad_alloc&) {
    frame->rings_.reset();
  }
  return frame;
}

void IncrementalGaugeFrame::drawOnePass(const std::vector<float>& values, std::uint32_t* out) {
  chart_->drawStill();
  chart_->drawMoving(values);
  mergePasses(surface_->pixels(), pixelCount(), out);
}

void IncrementalGaugeFrame::paint(const std::vector<float>& values, std::uint32_t* out) {
  if (!rings_) return drawOnePass(values, out);
  const int count = chart_->gaugeCount();
  const std::size_t drawn = chart_->drawnGauges(values.size());
  angles_.assign(std::size_t(count), std::nullopt);
  for (std::size_t g = 0; g < drawn; ++g) angles_[g] = chart_->angleOf(int(g), values[g]);
  bool shown = false;
  try {
    shown = rings_->show(angles_);
  } catch (const std::bad_alloc&) {
    shown = false;  // a new angle's measure found no memory: on in one pass
  }
  if (!shown) {
    rings_.reset();
    return drawOnePass(values, out);
  }
  std::memcpy(out, rings_->mergedPixels(), pixelCount() * sizeof(std::uint32_t));
  for (std::size_t g = 0; g < drawn; ++g) drawValue(int(g), values[g], out);
}

// Gauge g's value text over the rings. In the columns of the later gauges' rings, those rings
// come after the text: there the text goes over the rings before it, and the later ones over it.
void IncrementalGaugeFrame::drawValue(int g, float value, std::uint32_t* out) {
  const Rect text = chart_->valueBox(g);
  const int left = std::max(text.left, 0), right = std::min(text.right, width_);
  const int top = std::max(text.top, 0), bottom = std::min(text.bottom, height_);
  if (left >= right || top >= bottom) return;
  const int later = g + 1 < chart_->gaugeCount()
                        ? std::clamp(rings_->boxOf(g + 1).left, left, right)
                        : right;
  std::uint32_t* drawn = surface_->pixels();
  for (int y = top; y < bottom; ++y) {
    const std::size_t row = rings_->offsetOf(0, y);
    rings_->drawnPixels(row + std::size_t(left), std::size_t(later - left), drawn + row + left);
    for (int x = later; x < right; ++x) drawn[row + x] = rings_->ringsBefore(g + 1, x, y);
  }
  chart_->drawValueText(g, chart_->valueTextOf(g, value));
  for (int y = top; y < bottom; ++y) {
    const std::size_t row = rings_->offsetOf(0, y);
    for (int x = later; x < right; ++x)
      drawn[row + x] = rings_->ringsFrom(g + 1, x, y, drawn[row + x]);
    mergePasses(drawn + row + left, std::size_t(right - left), out + row + left);
  }
}
