#pragma once
#include <memory>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/clsAlpha.h"
#include "render/frame_surface.h"
#include "render/mkList.h"

// One run's frame: the chart, the surface it draws on and the alpha store, made once and
// reused for every record. Each paint draws the mask pass, keeps its blue as alpha, draws the
// colour pass and puts the alpha in, so the surface then holds the finished frame with
// colours premultiplied by alpha.
class GaugeFrame {
 public:
  // The chart of the header rows on a surface from `makeSurface`. Null with a reason when the
  // surface or the alpha store cannot be made.
  static std::unique_ptr<GaugeFrame> create(const ChartHeader& header,
                                            const FrameSurfaceFactory& makeSurface,
                                            std::string* err);

  void paint(const std::vector<float>& values);
  const FrameSurface& surface() const { return *surface_; }
  int width() const { return chart_->getX(); }
  int height() const { return chart_->getY(); }

 private:
  GaugeFrame(std::unique_ptr<mkList> chart, std::unique_ptr<FrameSurface> surface,
             std::unique_ptr<clsAlpha> alpha);

  // Declared so that the chart goes first: it puts the canvas's own objects back while the
  // surface still exists.
  std::unique_ptr<FrameSurface> surface_;
  std::unique_ptr<clsAlpha> alpha_;
  std::unique_ptr<mkList> chart_;
};
