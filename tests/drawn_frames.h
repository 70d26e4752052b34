#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/straight_alpha.h"
#include "input/chart_data.h"
#include "render/two_pass_frame.h"
#include "render/platform_frame_surface.h"

// The frames a chart draws for these rows with the two passes in `style`, one after another,
// top-down as ffmpeg gives them, colours in the style's alpha form.
inline std::string framesOf(const ChartHeader& header, const std::vector<std::vector<float>>& rows,
                            const FrameStyle& style = {}) {
  std::string err;
  const auto frame = TwoPassFrame::create(header, createPlatformFrameSurface, &err, style);
  EXPECT_TRUE(frame) << err;
  if (!frame) return {};
  std::string bytes;
  for (const auto& values : rows) {
    frame->paint(values);
    const std::size_t size = std::size_t(frame->width()) * frame->height() * 4;
    std::string drawn(reinterpret_cast<const char*>(frame->surface().pixels()), size);
    if (style.alpha == AlphaForm::Straight) {
      auto* pixels = reinterpret_cast<std::uint8_t*>(drawn.data());
      straightPixels(pixels, pixels, size / 4);
    }
    bytes += drawn;
  }
  return bytes;
}
