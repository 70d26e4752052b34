#include "render/incremental_gauge_frame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/straight_alpha.h"
#include "render/merge_passes.h"

IncrementalGaugeFrame::IncrementalGaugeFrame(std::unique_ptr<OnePassGaugeFrame> onePass,
                                             AlphaForm alpha)
    : onePass_(std::move(onePass)), alpha_(alpha) {}

std::unique_ptr<IncrementalGaugeFrame> IncrementalGaugeFrame::create(
    const ChartHeader& header, const FrameSurfaceFactory& makeSurface, std::string* err,
    const FrameStyle& style) {
  std::unique_ptr<OnePassGaugeFrame> onePass =
      OnePassGaugeFrame::create(header, makeSurface, err, style);
  if (!onePass) return nullptr;
  std::unique_ptr<IncrementalGaugeFrame> frame(
      new IncrementalGaugeFrame(std::move(onePass), style.alpha));
  ChartSurface& drawing = frame->onePass_->drawing();
  std::string why;
  try {
    frame->rings_ = RingLayer::create(drawing.chart(), drawing.surface(), style.alpha, &why);
  } catch (const std::bad_alloc&) {
    why = "no memory to measure the rings";
  }
  if (!frame->rings_) frame->fallBack(why);
  return frame;
}

void IncrementalGaugeFrame::fallBack(std::string why) {
  rings_.reset();
  fallback_ = OnePassFallback{frames_, std::move(why)};
}

void IncrementalGaugeFrame::paint(const std::vector<float>& values, std::uint32_t* out) {
  if (rings_ && showRings(values)) {
    std::memcpy(out, rings_->finishedPixels(), pixelCount() * sizeof(std::uint32_t));
    const std::size_t drawn = onePass_->drawing().layout().drawnGauges(values.size());
    for (std::size_t g = 0; g < drawn; ++g) drawValue(int(g), values[g], out);
  } else {
    onePass_->paint(values, out);
    if (alpha_ == AlphaForm::Straight) straightenPixels(out, pixelCount());
  }
  ++frames_;
}

// Brings the rings to the record's angles; false, having fallen back, when they cannot follow.
bool IncrementalGaugeFrame::showRings(const std::vector<float>& values) {
  const GaugeLayout& layout = onePass_->drawing().layout();
  const std::size_t drawn = layout.drawnGauges(values.size());
  angles_.assign(std::size_t(layout.gaugeCount()), std::nullopt);
  for (std::size_t g = 0; g < drawn; ++g) angles_[g] = layout.angleOf(int(g), values[g]);
  std::string why;
  try {
    if (rings_->show(angles_, &why)) return true;
  } catch (const std::bad_alloc&) {
    why = "no memory to measure a new angle's sector";
  }
  fallBack(why);
  return false;
}

// Gauge g's value text over the rings, into `out`, which holds the rings' finished picture. In
// the columns of the later gauges' rings (those beside it, in its row), those rings come after
// the text: where they cover a
// pixel, the text goes over the rings before them, and the later ones over it. Only the pixels
// the text changes are finished again.
void IncrementalGaugeFrame::drawValue(int g, float value, std::uint32_t* out) {
  ChartSurface& drawing = onePass_->drawing();
  const GaugeLayout& layout = drawing.layout();
  const Rect text = layout.valueBox(g);
  const int left = std::max(text.left, 0), right = std::min(text.right, width());
  const int top = std::max(text.top, 0), bottom = std::min(text.bottom, height());
  if (left >= right || top >= bottom) return;
  const int later = rings_->laterFrom(g, {left, top, right, bottom});
  std::uint32_t* pixels = drawing.surface().pixels();
  laterCovers_.clear();
  for (int y = top; y < bottom; ++y) {
    const std::size_t row = rings_->offsetOf(0, y);
    rings_->drawnPixels(row + std::size_t(left), std::size_t(right - left), pixels + row + left);
    for (int x = later; x < right; ++x) {
      laterCovers_.push_back(rings_->coversFrom(g + 1, x, y));
      if (laterCovers_.back()) pixels[row + x] = rings_->ringsBefore(g + 1, x, y);
    }
  }
  drawing.chart().drawValue(g, value);
  auto covers = laterCovers_.begin();
  for (int y = top; y < bottom; ++y) {
    const std::size_t row = rings_->offsetOf(0, y);
    for (int x = later; x < right; ++x)
      if (*covers++) pixels[row + x] = rings_->ringsFrom(g + 1, x, y, pixels[row + x]);
    rings_->finishChanged(row + std::size_t(left), std::size_t(right - left), pixels + row + left,
                          out + row + left);
  }
}
