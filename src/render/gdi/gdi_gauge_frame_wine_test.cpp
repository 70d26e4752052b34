// The Windows program's video frames against the Linux build's: runs the cross-built
// csv2avi.exe under Wine and draws the same records through the Cairo backend here.
//
// GDI does not anti-alias shapes and the two builds' fonts differ, so a pixel is compared only
// where it lies 3 pixels or more from any region edge — where the Linux frame is one colour
// in the 7 × 7 square around it — and outside every text box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "input/mylib.h"
#include "render/two_pass_frame.h"
#include "render/gauge_layout.h"
#include "render/platform_frame_surface.h"
#include "base/straight_alpha.h"
#include "tests/avi_contents.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "tests/test_names.h"
#include "tests/wine/wine_run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr std::uint32_t kTrack = 0x64000000;  // translucent black, premultiplied 0xAARRGGBB

// A point that must show a given pixel in the Windows frame: gauge `gauge` of data row `row`
// (from 0), at `degrees` counter-clockwise as seen, in the middle of the ring.
struct Probe {
  int row, gauge;
  double degrees;
  std::uint32_t pixel;
};

struct ChartCase {
  const char* name;
  ChartHeader header;
  std::vector<std::string> rows;  // data rows as the file holds them
  std::vector<Probe> probes;
};

void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }

std::string csvOf(const ChartCase& c) {
  const auto join = [](const auto& items, auto text) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) line += (i ? "," : "") + text(items[i]);
    return line + "\r\n";
  };
  const auto number = [](std::int32_t n) { return std::to_string(n); };
  std::string csv = join(c.header.labels, [](const std::u16string& s) { return wstringToString(s); });
  csv += join(c.header.minValues, number) + join(c.header.maxValues, number) +
         join(c.header.precisions, number);
  for (const std::string& row : c.rows) csv += row + "\r\n";
  return csv;
}

// The values of a data row as the program reads them.
std::vector<float> valuesOf(const std::string& row) {
  std::vector<float> values;
  std::size_t from = 0;
  for (std::size_t comma; (comma = row.find(',', from)) != std::string::npos; from = comma + 1)
    values.push_back(safe_stof(stringToWstring(row.substr(from, comma - from))));
  values.push_back(safe_stof(stringToWstring(row.substr(from))));
  return values;
}

// A frame in top-down rows, words 0xAARRGGBB.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Frame topDown(const std::uint32_t* words, int width, int height, RowOrder order) {
  Frame frame{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
  for (int y = 0; y < height; ++y) {
    const int memoryRow = order == RowOrder::TopDown ? y : height - 1 - y;
    std::memcpy(&frame.pixels[std::size_t(y) * width], words + std::size_t(memoryRow) * width,
                4 * std::size_t(width));
  }
  return frame;
}

// The frames of one of our AVI files; their rows lie bottom-up, as the stream format says.
std::vector<Frame> aviFrames(const std::vector<std::uint8_t>& bytes, int width, int height) {
  AviContents avi;
  std::string err;
  EXPECT_TRUE(readAviContents(bytes, &avi, &err)) << err;
  std::vector<Frame> frames;
  for (std::size_t k = 0; k < avi.scanned.size(); ++k) {
    EXPECT_EQ(avi.sizes[k], 4u * width * height) << "frame " << k;
    if (avi.sizes[k] != 4u * width * height) break;
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    std::memcpy(words.data(), bytes.data() + avi.scanned[k], 4 * words.size());
    frames.push_back(topDown(words.data(), width, height, RowOrder::BottomUp));
  }
  return frames;
}

bool inAnyBox(const std::vector<Rect>& boxes, int x, int y) {
  for (const Rect& b : boxes)
    if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
  return false;
}

// Within 3 pixels of a ring's inner or outer circle, of any gauge. Such an edge is not always
// one in colour: a gauge's outer circle may run through a neighbour's white sector.
bool nearACircle(const ChartHeader& header, int x, int y) {
  for (std::size_t i = 0; i < header.minValues.size(); ++i) {
    const double r = std::hypot(x + 0.5 - (140 + 230.0 * i), y + 0.5 - 140);
    if (std::abs(r - 100) < 3 || std::abs(r - 140) < 3) return true;
  }
  return false;
}

// One colour in the 7 × 7 square around (x, y), as far as the frame reaches.
bool constantAround(const Frame& f, int x, int y) {
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const int u = x + dx, v = y + dy;
      if (u >= 0 && v >= 0 && u < f.width && v < f.height && f.at(u, v) != f.at(x, y))
        return false;
    }
  return true;
}

struct Comparison {
  long compared = 0;
  long differing = 0;
  std::string firstDifferences;
};

// `expected` is the Linux frame, `actual` the Windows one.
Comparison compare(const Frame& expected, const Frame& actual, const ChartHeader& header,
                   const std::vector<Rect>& boxes) {
  Comparison c;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      if (inAnyBox(boxes, x, y) || nearACircle(header, x, y) || !constantAround(expected, x, y))
        continue;
      ++c.compared;
      if (actual.at(x, y) == expected.at(x, y)) continue;
      if (++c.differing <= 5) {
        char line[80];
        std::snprintf(line, sizeof line, " (%d,%d) Linux %08x, Windows %08x", x, y,
                      expected.at(x, y), actual.at(x, y));
        c.firstDifferences += line;
      }
    }
  return c;
}

// Every colour of the chart is a grey, text edges included (grey-scale anti-aliasing, not
// ClearType's coloured fringes), and none is brighter than its alpha allows. The first pixel
// that is not, or none.
std::string firstColourFault(const Frame& frame) {
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t p = frame.at(x, y);
      const std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r != g || g != b || b > a)
        return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  return "";
}

std::vector<Rect> textBoxes(const ChartHeader& header) {
  const GaugeLayout layout(header);
  std::vector<Rect> boxes;
  for (int i = 0; i < layout.gaugeCount(); ++i) {
    boxes.push_back(layout.valueBox(i));
    boxes.push_back(layout.labelBox(i));
  }
  return boxes;
}

std::uint32_t ringPixel(const Frame& f, int gauge, double degrees) {
  const double a = degrees * M_PI / 180.0;
  return f.at(int(std::lround(140 + 230 * gauge + 120 * std::cos(a))),
              int(std::lround(140 - 120 * std::sin(a))));
}

class WindowsFrames : public testing::TestWithParam<ChartCase> {};

TEST_P(WindowsFrames, EqualTheLinuxFramesAwayFromEdgesAndTexts) {
  const ChartCase& c = GetParam();
  const TempDir dir;
  writeFile(dir / "chart.csv", csvOf(c));
  // Premultiplied, as the frames are drawn: a colour brighter than its alpha is then a fault.
  const ProgramResult run = runUnderWine(windowsBuild() / "csv2avi.exe",
                                         {windowsPath(dir / "chart.csv"), "-o",
                                          windowsPath(dir / "chart.avi"), "--alpha",
                                          "premultiplied"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string file = readFile(dir / "chart.avi");

  std::string err;
  const auto reference = TwoPassFrame::create(c.header, createPlatformFrameSurface, &err);
  ASSERT_TRUE(reference) << err;
  const int width = reference->width(), height = reference->height();
  const std::vector<Frame> frames =
      aviFrames(std::vector<std::uint8_t>(file.begin(), file.end()), width, height);
  ASSERT_EQ(frames.size(), c.rows.size());

  const std::vector<Rect> boxes = textBoxes(c.header);
  for (std::size_t row = 0; row < c.rows.size(); ++row) {
    reference->paint(valuesOf(c.rows[row]));
    const FrameSurface& s = reference->surface();
    const Frame expected = topDown(s.pixels(), width, height, s.rowOrder());
    const Comparison result = compare(expected, frames[row], c.header, boxes);
    EXPECT_EQ(result.differing, 0) << "row " << c.rows[row] << ":" << result.firstDifferences;
    EXPECT_EQ(firstColourFault(frames[row]), "") << "row " << c.rows[row];
    // About half of each frame lies clear of edges and texts; a comparison of little would
    // prove little.
    EXPECT_GT(result.compared, long(width) * height * 4 / 10) << "row " << c.rows[row];
  }
  for (const Probe& p : c.probes)
    EXPECT_EQ(ringPixel(frames[p.row], p.gauge, p.degrees), p.pixel)
        << "row " << c.rows[p.row] << ", gauge " << p.gauge << " at " << p.degrees;
}

// Gliding, a value a hair's breadth off the minimum ends its sector a hair's breadth from the
// start, both ways: the arcs' ends fall on one pixel, where GDI's Arc draws a whole ellipse;
// the track stays empty, the open part of the ring and the hole transparent.
TEST(WindowsFrames, ASectorAHairsBreadthWideLeavesTheTrackEmpty) {
  const TempDir dir;
  writeFile(dir / "chart.csv", "A\r\n0\r\n100\r\n2\r\n0.001\r\n-0.001\r\n");
  const ProgramResult run = runUnderWine(windowsBuild() / "csv2avi.exe",
                                         {windowsPath(dir / "chart.csv"), "-o",
                                          windowsPath(dir / "chart.avi"), "--fps", "1",
                                          "--alpha", "premultiplied"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string file = readFile(dir / "chart.avi");
  const std::vector<Frame> frames =
      aviFrames(std::vector<std::uint8_t>(file.begin(), file.end()), 280, 280);
  ASSERT_EQ(frames.size(), 2u);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(ringPixel(frames[std::size_t(row)], 0, 165), kTrack) << "row " << row;
    EXPECT_EQ(ringPixel(frames[std::size_t(row)], 0, 330), 0u) << "row " << row;
    EXPECT_EQ(frames[std::size_t(row)].at(113, 215), 0u) << "row " << row << " in the hole";
  }
}

ChartHeader gauges(int count, std::int32_t minimum, std::int32_t maximum) {
  ChartHeader header;
  for (int i = 0; i < count; ++i) {
    header.labels.push_back(u"速度" + std::u16string(1, char16_t(u'A' + i)));
    header.minValues.push_back(minimum);
    header.maxValues.push_back(maximum);
    header.precisions.push_back(i % 3);
  }
  return header;
}

ChartHeader threeGauges() {
  ChartHeader header = gauges(3, 0, 100);
  header.minValues[1] = header.maxValues[1] = 10;  // no range: an empty sector
  header.minValues[2] = 50;                        // maximum below minimum: reversed
  header.maxValues[2] = -50;
  return header;
}

// In the middle of the track (165°), in its open part below the end (330°) and left of the
// start (300°): full, empty and beyond-the-ends sectors all show there.
const ChartCase kCases[] = {
    {"one gauge",
     gauges(1, 0, 100),
     {"0", "100", "50", "150", "-50", "1000", "-1000", "nan", "inf", "-inf"},
     {{0, 0, 165, kTrack},
      {1, 0, 165, kOpaqueWhite},
      {3, 0, 330, kOpaqueWhite},
      {4, 0, 300, kOpaqueWhite},
      {7, 0, 165, kTrack},
      {8, 0, 330, kOpaqueWhite},
      {9, 0, 300, kOpaqueWhite}}},
    {"three gauges with an empty and a reversed range",
     threeGauges(),
     {"0,10,50", "100,11,-50", "inf,-inf,nan", "-20,10,70"},
     {{0, 0, 165, kTrack},
      {0, 2, 165, kTrack},
      {1, 0, 165, kOpaqueWhite},
      {1, 1, 165, kTrack},
      {1, 2, 165, kOpaqueWhite},
      {2, 0, 330, kOpaqueWhite},
      {2, 1, 165, kTrack},
      {3, 2, 300, kOpaqueWhite}}},
    {"ten gauges",
     gauges(10, -100, 100),
     {"-100,100,200,-300,nan,inf,-inf,0,50,-50", "100,-100,0,1e30,-1e30,nan,nan,inf,-inf,5"},
     {{0, 1, 165, kOpaqueWhite},
      {0, 2, 330, kOpaqueWhite},
      {0, 5, 330, kOpaqueWhite},
      {0, 4, 165, kTrack},
      {1, 0, 165, kOpaqueWhite},
      {1, 1, 165, kTrack},
      {1, 4, 300, kOpaqueWhite}}},
};

std::string decoded(const std::filesystem::path& file) {
  std::string bytes, err;
  EXPECT_TRUE(decodeFrames(file, &bytes, &err)) << err;
  return bytes;
}

// The preview is the video's frame of its row, top-down, with the straight colours the AVI
// holds, by the same rule the Linux build's PNG encoder applies: equal byte for byte. With
// --alpha premultiplied, the frame made straight by that rule.
TEST(WindowsPreview, IsTheVideosFrameWithStraightColours) {
  const TempDir dir;
  writeFile(dir / "chart.csv", csvOf(kCases[1]));
  const fs::path program = windowsBuild() / "csv2avi.exe";
  const std::size_t frameBytes = 740 * 280 * 4;
  std::vector<std::string> previews;
  for (const int row : {1, 4}) {
    const fs::path png = dir / ("row" + std::to_string(row) + ".png");
    const ProgramResult preview =
        runUnderWine(program, {"--preview", windowsPath(dir / "chart.csv"), "--row",
                               std::to_string(row), "-o", windowsPath(png)});
    ASSERT_EQ(preview.status, 0) << preview.err;
    previews.push_back(decoded(png));
  }
  for (const char* alpha : {"straight", "premultiplied"}) {
    SCOPED_TRACE(alpha);
    const ProgramResult video = runUnderWine(
        program, {windowsPath(dir / "chart.csv"), "-o", windowsPath(dir / "chart.avi"), "--force",
                  "--alpha", alpha});
    ASSERT_EQ(video.status, 0) << video.err;
    std::string frames = decoded(dir / "chart.avi");
    ASSERT_EQ(frames.size(), kCases[1].rows.size() * frameBytes);
    if (alpha == std::string("premultiplied")) {
      auto* bytes = reinterpret_cast<std::uint8_t*>(frames.data());
      straightPixels(bytes, bytes, frames.size() / 4);
    }
    EXPECT_TRUE(previews[0] == frames.substr(0, frameBytes)) << "row 1";
    EXPECT_TRUE(previews[1] == frames.substr(3 * frameBytes, frameBytes)) << "row 4";
  }
}

TEST(WindowsPreview, NamesThePngItCannotWrite) {
  const TempDir dir;
  writeFile(dir / "chart.csv", csvOf(kCases[0]));
  const std::string png = windowsPath(dir / "no such folder" / "frame.png");
  const ProgramResult r = runUnderWine(windowsBuild() / "csv2avi.exe",
                                       {"--preview", windowsPath(dir / "chart.csv"), "-o", png});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(png), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "no such folder"));
}

// A frame's bytes are counted in 32 bits by the bitmap and the video stream alike: 16,700
// gauges make a frame of 3,841,050 × 280 pixels, past 4 GiB. The run ends with the reason
// before the video file is made.
TEST(WindowsFrameSurface, AFrameBeyondFourGibibytesIsRefusedWithItsReason) {
  const TempDir dir;
  writeFile(dir / "wide.csv", csvOf({"wide", gauges(16700, 0, 100), {}, {}}));
  const ProgramResult r = runUnderWine(
      windowsBuild() / "csv2avi.exe",
      {windowsPath(dir / "wide.csv"), "-o", windowsPath(dir / "wide.avi")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot make the frame image"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("3841050 x 280 pixels is larger than 4 GiB"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "wide.avi"));
}

INSTANTIATE_TEST_SUITE_P(Charts, WindowsFrames, testing::ValuesIn(kCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
