#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/frame_surface.h"
#include "render/mkList.h"
#include "render/ring_layer.h"

// The run's frame, drawn with as little work as a record allows and the same bytes as
// GaugeFrame's two passes: the rings come from a RingLayer, which blends again only the pixels
// a record changes; the value texts are drawn by the library over them, and where a later
// gauge's ring lies over a text, that ring is blended over it. Where the library does not blend
// as the layer expects, the frames are drawn in one pass instead, as OnePassGaugeFrame does.
class IncrementalGaugeFrame {
 public:
  // Null with a reason when the surface or the memory cannot be had.
  static std::unique_ptr<IncrementalGaugeFrame> create(const ChartHeader& header,
                                                       const FrameSurfaceFactory& makeSurface,
                                                       std::string* err);

  // Draws the frame of one record into `out`, pixelCount() words in rowOrder(): each the bytes
  // blue, green, red, alpha, colours premultiplied by alpha.
  void paint(const std::vector<float>& values, std::uint32_t* out);

  int width() const { return width_; }
  int height() const { return height_; }
  RowOrder rowOrder() const { return rowOrder_; }
  std::size_t pixelCount() const { return std::size_t(width_) * std::size_t(height_); }
  // False when the frame is drawn in one pass, the library not blending as expected.
  bool incremental() const { return rings_ != nullptr; }

 private:
  IncrementalGaugeFrame(int width, int height, RowOrder rowOrder);
  void drawValue(int g, float value, std::uint32_t* out);
  void drawOnePass(const std::vector<float>& values, std::uint32_t* out);

  int width_;
  int height_;
  RowOrder rowOrder_;
  // Declared so that the layer goes first, then the chart (it puts the canvas's own objects
  // back while the surface still exists).
  std::unique_ptr<FrameSurface> surface_;
  std::unique_ptr<mkList> chart_;
  std::unique_ptr<RingLayer> rings_;  // none: frames drawn in one pass
  std::vector<std::optional<int>> angles_;
};
