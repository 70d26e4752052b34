#pragma once
#include <memory>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/clsAlpha.h"
#include "render/frame_surface.h"
#include "render/gauge_layout.h"
#include "render/mkList.h"

// A chart's frames drawn the straightforward way, the reference every faster drawing is
// compared with: each paint draws the mask pass, keeps its blue as alpha, draws the colour
// pass and puts the alpha in, so the surface then holds the finished frame with colours
// premultiplied by alpha, whatever alpha form the style names. Made once for all records.
class TwoPassFrame {
 public:
  // The chart of the header rows on a surface from `makeSurface`. Null with a reason when the
  // surface or the alpha store cannot be made.
  static std::unique_ptr<TwoPassFrame> create(const ChartHeader& header,
                                              const FrameSurfaceFactory& makeSurface,
                                              std::string* err, const FrameStyle& style = {});
  ~TwoPassFrame();
  TwoPassFrame(const TwoPassFrame&) = delete;
  TwoPassFrame& operator=(const TwoPassFrame&) = delete;

  void paint(const std::vector<float>& values);
  const FrameSurface& surface() const { return *surface_; }
  int width() const { return layout_.width(); }
  int height() const { return layout_.height(); }

 private:
  TwoPassFrame(GaugeLayout layout, std::unique_ptr<FrameSurface> surface,
               const ChartHeader& header, const FrameStyle& style);

  GaugeLayout layout_;
  std::unique_ptr<FrameSurface> surface_;
  mkList chart_;  // attached to the surface's canvas: goes before it
  std::unique_ptr<clsAlpha> alpha_;
};
