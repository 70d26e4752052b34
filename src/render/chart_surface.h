#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "input/chart_data.h"
#include "render/frame_surface.h"
#include "render/mkList.h"

// The chart of a file's header rows attached to a frame surface of the chart's size: what
// every way of drawing a frame draws with. Made the same way for all of them.
class ChartSurface {
 public:
  // Null with a reason when the surface cannot be made (too wide a chart, no memory).
  static std::unique_ptr<ChartSurface> create(const ChartHeader& header,
                                              const FrameSurfaceFactory& makeSurface,
                                              std::string* err, const FrameStyle& style = {});

  mkList& chart() { return *chart_; }
  const GaugeLayout& layout() const { return chart_->layout(); }
  FrameSurface& surface() { return *surface_; }
  const FrameSurface& surface() const { return *surface_; }
  std::size_t pixelCount() const;

 private:
  ChartSurface(std::unique_ptr<mkList> chart, std::unique_ptr<FrameSurface> surface);

  // Declared so that the chart goes first: it puts the canvas's own objects back while the
  // surface still exists.
  std::unique_ptr<FrameSurface> surface_;
  std::unique_ptr<mkList> chart_;
};
