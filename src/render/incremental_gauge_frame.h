#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/frame_surface.h"
#include "render/one_pass_fallback.h"
#include "render/one_pass_gauge_frame.h"
#include "render/ring_layer.h"

// The run's frame: the one-pass frame plus a cache of its rings, drawn with as little work as
// a record allows and the same bytes as GaugeFrame's two passes. The rings come from a
// RingLayer, which blends again only the pixels a record changes; the value texts are drawn by
// the library over them, and where a later gauge's ring lies over a text, that ring is blended
// over it. Where the rings cannot be cached (the library does not blend as the layer expects,
// a sector leaves its box, no memory), the frames are drawn by the one-pass frame, and
// fallback() says why and from when.
class IncrementalGaugeFrame {
 public:
  // Null with a reason when the surface cannot be made.
  static std::unique_ptr<IncrementalGaugeFrame> create(const ChartHeader& header,
                                                       const FrameSurfaceFactory& makeSurface,
                                                       std::string* err,
                                                       const FrameStyle& style = {});

  // Draws the frame of one record into `out`, pixelCount() words in rowOrder(): each the bytes
  // blue, green, red, alpha, colours in the style's alpha form.
  void paint(const std::vector<float>& values, std::uint32_t* out);

  int width() const { return onePass_->width(); }
  int height() const { return onePass_->height(); }
  RowOrder rowOrder() const { return onePass_->rowOrder(); }
  AlphaForm alphaForm() const { return alpha_; }
  std::size_t pixelCount() const { return onePass_->pixelCount(); }
  // False once the frames are drawn in one pass.
  bool incremental() const { return rings_ != nullptr; }
  const std::optional<OnePassFallback>& fallback() const { return fallback_; }

 private:
  IncrementalGaugeFrame(std::unique_ptr<OnePassGaugeFrame> onePass, AlphaForm alpha);
  void fallBack(std::string why);
  bool showRings(const std::vector<float>& values);
  void drawValue(int g, float value, std::uint32_t* out);

  // Declared so that the layer, which draws with the one-pass frame's chart, goes first.
  std::unique_ptr<OnePassGaugeFrame> onePass_;
  std::unique_ptr<RingLayer> rings_;  // none: frames drawn in one pass
  std::optional<OnePassFallback> fallback_;
  AlphaForm alpha_;
  std::uint64_t frames_ = 0;  // frames painted so far
  std::vector<std::optional<float>> angles_;
  std::vector<bool> laterCovers_;  // of a value text's pixels in a later gauge's columns
};
