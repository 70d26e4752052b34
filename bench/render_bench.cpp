// Drawing only: frames of 1, 4 and 10 gauges drawn and merged with their alpha, nothing
// written: by the straightforward drawing (two passes, every region repainted), in one pass
// over a still picture, and incrementally (the run's drawing: only the pixels a record
// changes); last incrementally with gliding values, as at --fps 30 (the same rows, 30 frames
// each, every sector at its value's exact angle). Prints milliseconds per frame and per gauge;
// the incremental figures include measuring each sector angle the first time it comes (with
// gliding values, nearly every frame's). Last, frames laid out for footage: 4 gauges at
// --scale 2 and 10 gauges in rows of 5 (--columns 5), straightforward and incrementally, with
// the milliseconds per gauge also divided by the scale squared (per unscaled area). Beside the
// incremental and gliding figures, the same in a style of coloured zones with a unit under
// every value ("zones"), and with the last zone colouring the value text ("zones+text").
//   csv2avi_render_bench [FRAMES]
#include <chrono>
#include <optional>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/gauge_frame.h"
#include "render/platform_frame_surface.h"
#include "render/two_pass_frame.h"

namespace {

ChartHeader chartOf(int gauges) {
  ChartHeader header;
  for (int j = 0; j < gauges; ++j) {
    header.labels.push_back(u"gauge " + std::u16string(1, char16_t(u'0' + j % 10)));
    header.minValues.push_back(0);
    header.maxValues.push_back(200);
    header.precisions.push_back(1);
  }
  return header;
}

// The same moving values as the end-to-end benchmark's chart.
std::vector<float> recordOf(int gauges, int row) {
  std::vector<float> values;
  for (int j = 0; j < gauges; ++j)
    values.push_back(std::round(10 * (100 + 90 * std::sin(row / 17.0 + j))) / 10);
  return values;
}

// Frame `frame` of rows shown for 30 frames each, the values on the line between two rows.
std::vector<float> glidingRecordOf(int gauges, int frame) {
  const std::vector<float> from = recordOf(gauges, frame / 30), to = recordOf(gauges, frame / 30 + 1);
  const float phase = float(frame % 30) / 30;
  std::vector<float> values;
  for (int j = 0; j < gauges; ++j) values.push_back(from[j] + (to[j] - from[j]) * phase);
  return values;
}

// Milliseconds per frame of `frames` records drawn by `paint`.
template <typename Paint>
double msPerFrame(int gauges, int frames, Paint paint,
                  std::vector<float> (*record)(int, int) = recordOf) {
  const auto start = std::chrono::steady_clock::now();
  for (int row = 0; row < frames; ++row) paint(record(gauges, row));
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / frames;
}

// `path`: the way the frames were drawn in the end, so that a fallback shows beside its figure.
bool report(const char* drawing, int gauges, int frames, double ms, const std::string& path) {
  std::printf("%-16s %6d %7d %10.3f %10.4f %10.0f  %s\n", drawing, gauges, frames, ms, ms / gauges,
              1000 / ms, path.c_str());
  return true;
}

std::string pathOf(const GaugeFrame& frame) {
  const auto& fallback = frame.fallback();
  if (!fallback) return "ring cache";
  return "one pass from frame " + std::to_string(fallback->fromFrame) + ": " + fallback->why;
}

bool measure(int gauges, int frames) {
  std::string err;
  auto reference = TwoPassFrame::create(chartOf(gauges), createPlatformFrameSurface, &err);
  // Premultiplied, as the two passes finish: the drawing alone, without straightening.
  FrameStyle premultiplied;
  premultiplied.alpha = AlphaForm::Premultiplied;
  auto fast = GaugeFrame::create(chartOf(gauges), createPlatformFrameSurface, &err,
                                 premultiplied, FrameDrawing::OnePass);
  auto incremental = GaugeFrame::create(chartOf(gauges), createPlatformFrameSurface, &err);
  FrameStyle exact;
  exact.sectors = SectorAngles::Exact;
  auto gliding = GaugeFrame::create(chartOf(gauges), createPlatformFrameSurface, &err, exact);
  if (!reference || !fast || !incremental || !gliding) {
    std::fprintf(stderr, "cannot make the frame: %s\n", err.c_str());
    return false;
  }
  std::vector<std::uint32_t> out(fast->pixelCount());
  report("straightforward", gauges, frames,
         msPerFrame(gauges, frames, [&](const std::vector<float>& v) { reference->paint(v); }),
         "two passes");
  report("one pass", gauges, frames,
         msPerFrame(gauges, frames, [&](const std::vector<float>& v) { fast->paint(v, out.data()); }),
         "one pass");
  const double ms = msPerFrame(gauges, frames, [&](const std::vector<float>& v) {
    incremental->paint(v, out.data());
  });
  report("incremental", gauges, frames, ms, pathOf(*incremental));
  const double glidingMs = msPerFrame(
      gauges, frames, [&](const std::vector<float>& v) { gliding->paint(v, out.data()); },
      glidingRecordOf);
  return report("gliding", gauges, frames, glidingMs, pathOf(*gliding));
}

// Every gauge in zones of its own colours with a unit under its value; with `textZone`, the
// last zone colours the value text too.
FrameStyle zonedStyle(int gauges, bool textZone, SectorAngles sectors) {
  FrameStyle style;
  style.sectors = sectors;
  GaugeLook look;
  look.zones = {{std::nullopt, 60.0, {rgb(46, 125, 50), 255}, false},
                {60.0, 120.0, {rgb(249, 168, 37), 255}, false},
                {150.0, std::nullopt, {rgb(198, 40, 40), 255}, textZone}};
  look.unit = u"km/h";
  style.looks.assign(std::size_t(gauges), look);
  return style;
}

// The run's drawing in styles of zones and units, to set beside the incremental and gliding
// figures of the default look.
bool measureZoned(int gauges, int frames) {
  std::vector<std::uint32_t> out;
  for (const bool textZone : {false, true}) {
    std::string err;
    auto whole = GaugeFrame::create(chartOf(gauges), createPlatformFrameSurface, &err,
                                    zonedStyle(gauges, textZone, SectorAngles::Whole));
    auto gliding = GaugeFrame::create(chartOf(gauges), createPlatformFrameSurface, &err,
                                      zonedStyle(gauges, textZone, SectorAngles::Exact));
    if (!whole || !gliding) {
      std::fprintf(stderr, "cannot make the frame: %s\n", err.c_str());
      return false;
    }
    out.resize(whole->pixelCount());
    const char* name = textZone ? "zones+text" : "zones";
    report((std::string(name) + " incr.").c_str(), gauges, frames,
           msPerFrame(gauges, frames, [&](const std::vector<float>& v) { whole->paint(v, out.data()); }),
           pathOf(*whole) + ", zones and units");
    report((std::string(name) + " gliding").c_str(), gauges, frames,
           msPerFrame(gauges, frames, [&](const std::vector<float>& v) { gliding->paint(v, out.data()); },
                      glidingRecordOf),
           pathOf(*gliding) + ", zones and units");
  }
  return true;
}

bool measureArranged(const char* name, int gauges, const GaugeArrangement& arrangement,
                     int frames) {
  FrameStyle style;
  style.arrangement = arrangement;
  std::string err;
  auto reference = TwoPassFrame::create(chartOf(gauges), createPlatformFrameSurface, &err, style);
  auto incremental = GaugeFrame::create(chartOf(gauges), createPlatformFrameSurface, &err, style);
  if (!reference || !incremental) {
    std::fprintf(stderr, "cannot make the frame: %s\n", err.c_str());
    return false;
  }
  const double area = arrangement.scale * arrangement.scale;
  const auto perArea = [&](double ms) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f ms/gauge per unscaled area", ms / gauges / area);
    return std::string(text);
  };
  std::vector<std::uint32_t> out(incremental->pixelCount());
  const double straightMs =
      msPerFrame(gauges, frames, [&](const std::vector<float>& v) { reference->paint(v); });
  report((std::string(name) + " 2-pass").c_str(), gauges, frames, straightMs,
         "two passes, " + perArea(straightMs));
  const double ms = msPerFrame(gauges, frames, [&](const std::vector<float>& v) {
    incremental->paint(v, out.data());
  });
  return report(name, gauges, frames, ms, pathOf(*incremental) + ", " + perArea(ms));
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::printf("%-16s %6s %7s %10s %10s %10s  %s\n", "drawing", "gauges", "frames", "ms/frame",
              "ms/gauge", "frames/s", "path");
  for (int gauges : {1, 4, 10})
    if (!measure(gauges, frames) || !measureZoned(gauges, frames)) return 1;
  if (!measureArranged("--scale 2", 4, {2, 0, 0, 0}, frames) ||
      !measureArranged("--columns 5", 10, {1, 5, 0, 0}, frames))
    return 1;
  return 0;
}
