#pragma once
#include <memory>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/chart_surface.h"
#include "render/clsAlpha.h"

// One run's frame: the chart, the surface it draws on and the alpha store, made once and
// reused for every record. Each paint draws the mask pass, keeps its blue as alpha, draws the
// colour pass and puts the alpha in, so the surface then holds the finished frame with
// colours premultiplied by alpha, whatever alpha form the style names.
class GaugeFrame {
 public:
  // The chart of the header rows on a surface from `makeSurface`. Null with a reason when the
  // surface or the alpha store cannot be made.
  static std::unique_ptr<GaugeFrame> create(const ChartHeader& header,
                                            const FrameSurfaceFactory& makeSurface,
                                            std::string* err, const FrameStyle& style = {});

  void paint(const std::vector<float>& values);
  const FrameSurface& surface() const { return drawing_->surface(); }
  int width() const { return drawing_->layout().width(); }
  int height() const { return drawing_->layout().height(); }

 private:
  GaugeFrame(std::unique_ptr<ChartSurface> drawing, std::unique_ptr<clsAlpha> alpha);

  std::unique_ptr<ChartSurface> drawing_;
  std::unique_ptr<clsAlpha> alpha_;
};
