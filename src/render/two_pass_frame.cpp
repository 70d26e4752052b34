/*
 * Paints each frame by drawing the chart twice on one surface and merging the results. create
 * takes the size from the layout, has the surface made, attaches the chart to its canvas and sets
 * the alpha store over the same pixels, so paint needs no further setup.
 */
#include "render/two_pass_frame.h"

#include <new>

namespace {

// The two drawings of every frame: the mask pass gives the alpha, the colour pass the colours.
constexpr bool kMaskPass = true;
constexpr bool kColourPass = false;

}  // namespace

// The chart takes the member layout_, since the parameter has been moved from by then; the
// members' declaration order makes this hold.
TwoPassFrame::TwoPassFrame(GaugeLayout layout, std::unique_ptr<FrameSurface> surface,
                           const ChartHeader& header, const FrameStyle& style)
    : layout_(std::move(layout)),
      surface_(std::move(surface)),
      chart_(layout_, header.precisions, header.labels, style) {
  chart_.afterHDC(surface_->canvas());
}

TwoPassFrame::~TwoPassFrame() = default;

std::unique_ptr<TwoPassFrame> TwoPassFrame::create(const ChartHeader& header,
                                                   const FrameSurfaceFactory& makeSurface,
                                                   std::string* err, const FrameStyle& style) {
  GaugeLayout layout(header, style);
  std::unique_ptr<FrameSurface> surface = makeSurface(layout.width(), layout.height(), err);
  if (!surface) return nullptr;
  std::unique_ptr<TwoPassFrame> frame(
      new TwoPassFrame(std::move(layout), std::move(surface), header, style));
  try {
    frame->alpha_ = std::make_unique<clsAlpha>(frame->surface_->pixels(), frame->width(),
                                               frame->height());
  } catch (const std::bad_alloc&) {
    *err = "no memory for the frame's alpha store";
    return nullptr;
  }
  return frame;
}

void TwoPassFrame::paint(const std::vector<float>& values) {
  chart_.draw(values, kMaskPass);
  // The colour pass draws on the same pixels, so the mask must be saved before it.
  alpha_->save();
  chart_.draw(values, kColourPass);
  alpha_->load();
}
