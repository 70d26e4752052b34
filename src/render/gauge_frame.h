#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/frame_surface.h"
#include "render/gauge_layout.h"
#include "render/mkList.h"
#include "render/one_pass_fallback.h"
#include "render/ring_picture.h"
#include "render/ring_shapes.h"

// How a frame draws: with a cache of its rings where the drawing library allows, or in one
// pass. Both give the bytes of the two passes (TwoPassFrame).
enum class FrameDrawing : std::uint8_t {
  RingCache,  // only what a record changes; in one pass where the rings cannot be cached
  OnePass,    // every record over a copy of the still picture, one drawing for both passes
              // (in two passes where the colours are not all grey)
};

// A chart's frame, made once for all records: its layout, its surface, the painter on it and
// the still picture (background, labels, backdrops). In one pass a record's rings and texts
// are drawn over a copy of the still picture, blue as the mask pass and red and green as the
// colour pass, and merged into the finished frame. With the ring cache the rings come from a
// RingPicture and only the value texts are drawn, over them. Where the rings cannot be cached
// (the library does not blend as the cache expects, a sector leaves its box, no memory), the
// frames are drawn in one pass, and fallback() says why and from when.
class GaugeFrame {
 public:
  // Null with a reason when the surface cannot be made.
  static std::unique_ptr<GaugeFrame> create(const ChartHeader& header,
                                            const FrameSurfaceFactory& makeSurface,
                                            std::string* err, const FrameStyle& style = {},
                                            FrameDrawing drawing = FrameDrawing::RingCache);
  ~GaugeFrame();
  GaugeFrame(const GaugeFrame&) = delete;
  GaugeFrame& operator=(const GaugeFrame&) = delete;

  // Draws the frame of one record into `out`, pixelCount() words in rowOrder(): each the bytes
  // blue, green, red, alpha, colours in the style's alpha form.
  void paint(const std::vector<float>& values, std::uint32_t* out);

  int width() const { return layout_.width(); }
  int height() const { return layout_.height(); }
  RowOrder rowOrder() const { return surface_->rowOrder(); }
  AlphaForm alphaForm() const { return alpha_; }
  std::size_t pixelCount() const { return std::size_t(width()) * std::size_t(height()); }
  // False when the frames are drawn in one pass.
  bool incremental() const { return rings_ != nullptr; }
  // Why a frame asked to cache its rings draws in one pass, and from when.
  const std::optional<OnePassFallback>& fallback() const { return fallback_; }

 private:
  GaugeFrame(GaugeLayout layout, std::unique_ptr<FrameSurface> surface, const ChartHeader& header,
             const FrameStyle& style);
  void drawStill();
  void cacheRings(const FrameSurfaceFactory& makeSurface, const FrameStyle& style);
  void fallBack(std::string why);
  void paintInOnePass(const std::vector<float>& values, std::uint32_t* out);
  RingPicture::TextOver textOver(int g, int zone) const;
  void paintInTwoPasses(const std::vector<float>& values, std::uint32_t* out);
  bool finishedStill(std::vector<std::uint32_t>* still, std::string* why);
  bool showRings(const std::vector<float>& values);

  GaugeLayout layout_;
  std::unique_ptr<FrameSurface> surface_;
  mkList painter_;  // attached to the surface's canvas: goes before it
  GaugeLooks looks_;
  AlphaForm alpha_;
  std::vector<std::uint32_t> still_;  // the still picture as drawn, once one pass needs it
  bool stillTried_ = false;
  std::unique_ptr<RingShapes> shapes_;
  std::unique_ptr<RingPicture> rings_;  // none: frames drawn in one pass
  std::optional<OnePassFallback> fallback_;
  std::uint64_t frames_ = 0;  // frames painted so far
  std::vector<RingPicture::Sector> sectors_;  // what the record shows, by gauge
};
