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
      painter_(layout_, header.precisions, header.labels, style),
      looks_(style, layout_.gaugeCount()),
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
    shapes_ = RingShapes::create(layout_, style, makeSurface, &why);
    std::vector<std::uint32_t> still;
    if (shapes_ && finishedStill(&still, &why))
      rings_ = RingPicture::create(layout_, *shapes_, still, rowOrder(), alpha_, &why);
  } catch (const std::bad_alloc&) {
    why = "no memory to measure the rings";
  }
  if (!rings_) fallBack(why);
}

// The still picture finished: drawn in red and green and, where the colours are not all
// grey, again in blue and green. The drawing's fourth byte must be the background's in every
// pixel, as the finished pixels leave it out.
bool GaugeFrame::finishedStill(std::vector<std::uint32_t>* still, std::string* why) {
  painter_.drawStill();
  const std::uint32_t* drawn = surface_->pixels();
  const std::uint32_t fourth = shapes_->colours().fourth;
  if (!std::all_of(drawn, drawn + pixelCount(),
                   [&](std::uint32_t p) { return drawnPixel(mergedPixel(p), fourth) == p; })) {
    *why = "the drawing's fourth byte differs from pixel to pixel";
    return false;
  }
  still->resize(pixelCount());
  mergePasses(drawn, pixelCount(), still->data());
  if (painter_.inOneDrawing()) return true;
  const std::vector<std::uint32_t> redGreen(drawn, drawn + pixelCount());
  painter_.drawStill(mkList::Channels::BlueGreen);
  for (std::size_t k = 0; k < pixelCount(); ++k) (*still)[k] = mergedPixel(redGreen[k], drawn[k]);
  return true;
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
      rings_->drawTextOver(
          gauge, layout_.valueBox(gauge), surface_->pixels(),
          [&](mkList::Channels channels) { painter_.drawValue(gauge, values[g], channels); },
          textOver(gauge, sectors_[g].zone), out);
    }
  } else if (painter_.inOneDrawing()) {
    paintInOnePass(values, out);
  } else {
    paintInTwoPasses(values, out);
  }
  ++frames_;
}

void GaugeFrame::paintInOnePass(const std::vector<float>& values, std::uint32_t* out) {
  drawStill();
  painter_.drawMoving(values);
  mergePasses(surface_->pixels(), pixelCount(), out);
  if (alpha_ == AlphaForm::Straight) straightenPixels(out, pixelCount());
}

RingPicture::TextOver GaugeFrame::textOver(int g, int zone) const {
  using TextOver = RingPicture::TextOver;
  if (painter_.inOneDrawing()) return TextOver::GreyOnGrey;
  const Paint& text = looks_[g].valueTextIn(zone);
  if (text.opacity == 255 && shapes_->blendsTextAlpha()) return TextOver::Opaque;
  return text.grey() ? TextOver::Grey : TextOver::Coloured;
}

// Colours that are not all grey: the mask pass and the colour pass, as the reference draws
// them, the mask's blue becoming the alpha.
void GaugeFrame::paintInTwoPasses(const std::vector<float>& values, std::uint32_t* out) {
  const std::size_t bytes = pixelCount() * sizeof(std::uint32_t);
  painter_.draw(values, true);
  std::memcpy(out, surface_->pixels(), bytes);
  painter_.draw(values, false);
  const auto* colours = reinterpret_cast<const std::uint8_t*>(surface_->pixels());
  auto* finished = reinterpret_cast<std::uint8_t*>(out);
  for (std::size_t k = 0; k < bytes; k += 4) {
    finished[k + 3] = finished[k];
    std::memcpy(finished + k, colours + k, 3);
  }
  if (alpha_ == AlphaForm::Straight) straightenPixels(out, pixelCount());
}

// Brings the rings to the record's angles and zones; false, having fallen back, when they
// cannot follow.
bool GaugeFrame::showRings(const std::vector<float>& values) {
  const std::size_t drawn = layout_.drawnGauges(values.size());
  sectors_.assign(std::size_t(layout_.gaugeCount()), RingPicture::Sector{});
  for (std::size_t g = 0; g < drawn; ++g)
    sectors_[g] = {layout_.angleOf(int(g), values[g]), looks_[int(g)].zoneOf(values[g])};
  std::string why;
  try {
    if (rings_->show(sectors_, &why)) return true;
  } catch (const std::bad_alloc&) {
    why = "no memory to measure a new angle's sector";
  }
  fallBack(why);
  return false;
}
