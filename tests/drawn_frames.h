#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/chart_data.h"
#include "render/gauge_frame.h"
#include "render/platform_frame_surface.h"

// The frames a chart draws for these rows with the two passes, one after another, top-down
// as ffmpeg gives them.
inline std::string framesOf(const ChartHeader& header,
                            const std::vector<std::vector<float>>& rows) {
  std::string err;
  const auto frame = GaugeFrame::create(header, createPlatformFrameSurface, &err);
  EXPECT_TRUE(frame) << err;
  if (!frame) return {};
  std::string bytes;
  for (const auto& values : rows) {
    frame->paint(values);
    const auto* p = reinterpret_cast<const char*>(frame->surface().pixels());
    bytes.append(p, std::size_t(frame->width()) * frame->height() * 4);
  }
  return bytes;
}
