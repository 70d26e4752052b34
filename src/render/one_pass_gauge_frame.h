#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/frame_surface.h"
#include "render/mkList.h"

// The run's frame, drawn fast: the same bytes as GaugeFrame's two passes, from one drawing
// whose blue is the mask pass and whose red and green are the colour pass, over a copy of what
// no record changes (background and labels, drawn once). The finished frame goes into the
// caller's pixels, so that the surface can draw the next record while those are written.
class OnePassGaugeFrame {
 public:
  // Null with a reason when the surface or the still picture cannot be made.
  static std::unique_ptr<OnePassGaugeFrame> create(const ChartHeader& header,
                                                   const FrameSurfaceFactory& makeSurface,
                                                   std::string* err);

  // Draws the frame of one record into `out`, pixelCount() words in rowOrder(): each the bytes
  // blue, green, red, alpha, colours premultiplied by alpha.
  void paint(const std::vector<float>& values, std::uint32_t* out);

  int width() const { return surface_->width(); }
  int height() const { return surface_->height(); }
  RowOrder rowOrder() const { return surface_->rowOrder(); }
  std::size_t pixelCount() const;

 private:
  OnePassGaugeFrame(std::unique_ptr<mkList> chart, std::unique_ptr<FrameSurface> surface,
                    std::unique_ptr<std::uint32_t[]> still);

  // Declared so that the chart goes first: it puts the canvas's own objects back while the
  // surface still exists.
  std::unique_ptr<FrameSurface> surface_;
  std::unique_ptr<std::uint32_t[]> still_;
  std::unique_ptr<mkList> chart_;
};
