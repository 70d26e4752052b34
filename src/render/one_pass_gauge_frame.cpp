/*
 * A record's frame is built in three steps on one surface: the still picture, the record's rings
 * and values over it, then the merge into the caller's buffer. The surface itself keeps the
 * unmerged pixels, which is why the still copy can be laid back there as it is.
 */
#include "render/one_pass_gauge_frame.h"

#include <cstring>
#include <new>

#include "render/merge_passes.h"

OnePassGaugeFrame::OnePassGaugeFrame(std::unique_ptr<ChartSurface> drawing)
    : drawing_(std::move(drawing)) {}

std::unique_ptr<OnePassGaugeFrame> OnePassGaugeFrame::create(
    const ChartHeader& header, const FrameSurfaceFactory& makeSurface, std::string* err,
    const FrameStyle& style) {
  std::unique_ptr<ChartSurface> drawing = ChartSurface::create(header, makeSurface, err, style);
  if (!drawing) return nullptr;
  return std::unique_ptr<OnePassGaugeFrame>(new OnePassGaugeFrame(std::move(drawing)));
}

void OnePassGaugeFrame::drawStill() {
  std::uint32_t* pixels = drawing_->surface().pixels();
  const std::size_t bytes = pixelCount() * sizeof(std::uint32_t);
  if (still_) {
    std::memcpy(pixels, still_.get(), bytes);
    return;
  }
  drawing_->chart().drawStill();
  if (stillTried_) return;
  // Set before the allocation, so a failed one is not tried again.
  stillTried_ = true;
  still_.reset(new (std::nothrow) std::uint32_t[pixelCount()]);
  // Copied before drawMoving runs, or the first record's values would show in every later frame.
  if (still_) std::memcpy(still_.get(), pixels, bytes);
}

void OnePassGaugeFrame::paint(const std::vector<float>& values, std::uint32_t* out) {
  drawStill();
  drawing_->chart().drawMoving(values);
  mergePasses(drawing_->surface().pixels(), pixelCount(), out);
}
