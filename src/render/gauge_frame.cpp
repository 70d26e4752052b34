#include "render/gauge_frame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/straight_alpha.h"
#include "render/merge_passes.h"

GaugeFrame::GaugeFrame(GaugeLayout layout, std::unique_ptr<FrameSurface> surface,
                       const ChartHeader& header, const FrameStyle& style)
    : layout_(std::move(layout)),
      surface_(std::move(surface)),
      painter_(layout_, header.precisions, header.labels, style.colours),
      alpha_(style.alpha) {
  painter_.afterHDC(surface_->canvas());
}

GaugeFrame::~GaugeFrame() = default;

std::unique_ptr<GaugeFrame> GaugeFrame::create(const ChartHeader& header,
                                               const FrameSurfaceFactory& makeSurface,
                                               std::string* err, const FrameStyle& style,
                                               FrameDrawing drawing) {
  GaugeLayout layout(header, style);
  std::unique_ptr<FrameSurface> surface = makeSurface(layout.width(), layout.height(), err);
  if (!surface) return nullptr;
  std::unique_ptr<GaugeFrame> frame(
      new GaugeFrame(std::move(layout), std::move(surface), header, style));
  if (drawing == FrameDrawing::RingCache) frame->cacheRings(makeSurface, style);
  return frame;
}

// The still picture, drawn on the surface. Kept from the first frame drawn in one pass on,
// so that a frame whose rings are cached has no copy of it; without memory for the copy, it
// is drawn again for every frame.
void GaugeFrame::drawStill() {
  if (!still_.empty()) {
    std::copy(still_.begin(), still_.end(), surface_->pixels());
    return;
  }
  painter_.drawStill();
  if (stillTried_) return;
  stillTried_ = true;
  try {
    still_.assign(surface_->pixels(), surface_->pixels() + pixelCount());
  } catch (const std::bad_alloc&) {
    still_.clear();
  }
}

// The rings are measured on a scratch surface of their own, and the picture starts from the
// still picture the surface holds.
void GaugeFrame::cacheRings(const FrameSurfaceFactory& makeSurface, const FrameStyle& style) {
  std::string why;
  try {
    shapes_ = RingShapes::create(layout_, style.colours, makeSurface, &why);
    painter_.drawStill();
    if (shapes_) rings_ = RingPicture::create(layout_, *shapes_, *surface_, alpha_, &why);
  } catch (const std::bad_alloc&) {
    why = "no memory to measure the rings";
  }
  if (!rings_) fallBack(why);
}

void GaugeFrame::fallBack(std::string why) {
  rings_.reset();
  shapes_.reset();
  fallback_ = OnePassFallback{frames_, std::move(why)};
}

void GaugeFrame::paint(const std::vector<float>& values, std::uint32_t* out) {
  if (rings_ && showRings(values)) {
    std::memcpy(out, rings_->finishedPixels(), pixelCount() * sizeof(std::uint32_t));
    const std::size_t drawn = layout_.drawnGauges(values.size());
    for (std::size_t g = 0; g < drawn; ++g) {
      const int gauge = int(g);
      rings_->drawTextOver(gauge, layout_.valueBox(gauge), surface_->pixels(),
                           [&] { painter_.drawValue(gauge, values[g]); }, out);
    }
  } else {
    paintInOnePass(values, out);
  }
  ++frames_;
}

void GaugeFrame::paintInOnePass(const std::vector<float>& values, std::uint32_t* out) {
  drawStill();
  painter_.drawMoving(values);
  mergePasses(surface_->pixels(), pixelCount(), out);
  if (alpha_ == AlphaForm::Straight) straightenPixels(out, pixelCount());
}

// Brings the rings to the record's angles; false, having fallen back, when they cannot follow.
bool GaugeFrame::showRings(const std::vector<float>& values) {
  const std::size_t drawn = layout_.drawnGauges(values.size());
  angles_.assign(std::size_t(layout_.gaugeCount()), std::nullopt);
  for (std::size_t g = 0; g < drawn; ++g) angles_[g] = layout_.angleOf(int(g), values[g]);
  std::string why;
  try {
    if (rings_->show(angles_, &why)) return true;
  } catch (const std::bad_alloc&) {
    why = "no memory to measure a new angle's sector";
  }
  fallBack(why);
  return false;
}
