#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/chart_surface.h"

// The run's frame, drawn fast: the same bytes as GaugeFrame's two passes, from one drawing
// whose blue is the mask pass and whose red and green are the colour pass, over a copy of what
// no record changes (background and labels, drawn once). The finished frame goes into the
// caller's pixels, so that the surface can draw the next record while those are written.
class OnePassGaugeFrame {
 public:
  // Null with a reason when the surface cannot be made.
  static std::unique_ptr<OnePassGaugeFrame> create(const ChartHeader& header,
                                                   const FrameSurfaceFactory& makeSurface,
                                                   std::string* err,
                                                   const FrameStyle& style = {});

  // Draws the frame of one record into `out`, pixelCount() words in rowOrder(): each the bytes
  // blue, green, red, alpha, colours premultiplied by alpha (whatever the style's alpha form).
  void paint(const std::vector<float>& values, std::uint32_t* out);

  int width() const { return drawing_->surface().width(); }
  int height() const { return drawing_->surface().height(); }
  RowOrder rowOrder() const { return drawing_->surface().rowOrder(); }
  std::size_t pixelCount() const { return drawing_->pixelCount(); }
  // The chart and surface it draws with, for a faster drawing that falls back on this one.
  // Every paint starts again from the still picture, whatever else drew there.
  ChartSurface& drawing() { return *drawing_; }

 private:
  explicit OnePassGaugeFrame(std::unique_ptr<ChartSurface> drawing);
  void drawStill();

  std::unique_ptr<ChartSurface> drawing_;
  // Kept from the first paint on, so that a frame that is only a fallback costs no memory
  // until it draws; without memory for it, the still picture is drawn for every frame.
  std::unique_ptr<std::uint32_t[]> still_;
  bool stillTried_ = false;
};
