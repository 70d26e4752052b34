// Our videos laid over footage in real programs from Debian, as a user's editor lays them: each
// output kind over a coloured background in MLT's melt with the transitions Kdenlive and
// Shotcut composite video tracks with, and in GStreamer's compositor; one frame of each
// rendered to PNG and compared, at named pixels, with the straight-alpha composite of the
// preview PNG of the same row. What a program cannot show is recorded in the table below (and
// in the README's), and checked to be as recorded.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <map>
#include <memory>

#include "render/gauge_layout.h"
#include "tests/editors/editor_render.h"
#include "tests/editors/named_pixels.h"
#include "tests/encoded_formats.h"
#include "tests/media_probe.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"
#include "video/video_format.h"

namespace fs = std::filesystem;

namespace {

// One gauge from 0 to 210 over three rows, one frame a second; the frame of the middle row is
// judged, the rows around it differ so that a wrong frame shows. At 90.5 the sector ends at
// 179 degrees, so that its edge against the unfilled track runs almost level: long runs of
// anti-aliased pixels (see chooseNamedPixels). "90.5" and "TEMP" have level strokes too.
const char kChart[] = "TEMP\n0\n210\n1\n40.0\n90.5\n150.0\n";
constexpr int kRows = 3;
constexpr int kRow = 2;
const Rgb kBackground = {230, 160, 40};
// What a program's own arithmetic may add on top of a codec's tolerance: its rounding, and a
// YUV round trip of the background (3 levels in MLT's composite).
constexpr int kProgramLevels = 3;

enum class Shown {
  Right,      // the straight-alpha composite of the drawn frame
  AlphaLost,  // the file's colours without their alpha: a black box around the gauges
  NoDecoder,  // the program does not open the file
  NoSetting,  // the program has no setting for premultiplied alpha: nothing to render
  Wrong,      // anything else; never expected
};

const char* textOf(Shown shown) {
  switch (shown) {
    case Shown::Right: return "right";
    case Shown::AlphaLost: return "alpha lost (black box)";
    case Shown::NoDecoder: return "no decoder";
    case Shown::NoSetting: return "no premultiplied setting";
    case Shown::Wrong: return "wrong";
  }
  return "?";
}

// The output kinds, the columns of the table below.
constexpr std::array<const char*, 7> kOutputKinds = {
    "avi", "avi --alpha premultiplied", "prores", "qtrle", "utvideo", "png", "webm"};

struct Expectation {
  Compositor compositor;
  std::array<Shown, kOutputKinds.size()> shown;  // one per output kind, in their order
};

constexpr Shown R = Shown::Right, L = Shown::AlphaLost, D = Shown::NoDecoder,
                N = Shown::NoSetting;

// What each program shows of each output kind: the README's table.
// - MLT 7.12 (the engine of Kdenlive and Shotcut) lays one video track over another with the
//   transitions affine, composite (deprecated by MLT), qtblend and frei0r.cairoblend
//   (frei0r-plugins); MLT's documentation names the last two for compositing tracks. Its
//   movit ones need OpenGL; `mix` mixes sound; `luma` wipes from one clip to the next.
//   qtblend and composite show ProRes (YUV 4:4:4 with alpha) and Ut Video (planar RGB with
//   alpha) without their alpha; both show the RGBA files right.
// - GStreamer 1.22 reads a 32-bit uncompressed AVI as BGRx (no alpha) and has no Ut Video
//   decoder; VP9's alpha needs plugins-bad (which setup.sh installs).
// - Neither has a setting for premultiplied colours: `--alpha premultiplied` files are for
//   editors that have one, and are not rendered here.
const Expectation kExpected[] = {
    //                                     avi premultiplied prores qtrle utvideo png webm
    {{Editor::Melt, "affine"},            {R,  N,            R,     R,    R,      R,  R}},
    {{Editor::Melt, "composite"},         {R,  N,            L,     R,    L,      R,  R}},
    {{Editor::Melt, "qtblend"},           {R,  N,            L,     R,    L,      R,  R}},
    {{Editor::Melt, "frei0r.cairoblend"}, {R,  N,            R,     R,    R,      R,  R}},
    {{Editor::GStreamer, "compositor"},   {L,  N,            R,     R,    D,      R,  R}},
};

struct OutputKind {
  std::string name;
  std::vector<std::string> options;  // csv2avi's
  VideoFormat format;
  int tolerance;  // the codec's own, in levels
};

OutputKind outputKind(const std::string& name) {
  if (name == "avi") return {name, {}, VideoFormat::Avi, 0};
  if (name == "avi --alpha premultiplied")
    return {name, {"--alpha", "premultiplied"}, VideoFormat::Avi, 0};
  for (const FormatCase& c : kEncodedFormats)
    if (name == c.name) return {name, {"--format", c.name}, c.format, c.tolerance};
  ADD_FAILURE() << "no output kind " << name;
  return {name, {}, VideoFormat::Avi, 0};
}

ProgramResult csv2avi(std::vector<std::string> args) {
  args.insert(args.begin(), CSV2AVI_BINARY);
  return runProgram(args, {}, {"LC_ALL=C.UTF-8", "LANGUAGE="});
}

struct Measured {
  Shown shown = Shown::Wrong;
  int largestError = 0;
  std::vector<std::string> misses;  // the named pixels beyond the tolerance
};

Measured judge(const Picture& got, const std::vector<NamedPixel>& pixels, int tolerance) {
  Measured m;
  bool right = true, alphaLost = true;
  for (const NamedPixel& p : pixels) {
    const Rgb expected = compositeOver(p.colour, p.alpha, kBackground);
    const Rgb shown = got.colourAt(p.x, p.y);
    const int error = levelsApart(expected, shown);
    m.largestError = std::max(m.largestError, error);
    if (error > tolerance) {
      right = false;
      m.misses.push_back(p.name + " at (" + std::to_string(p.x) + "," + std::to_string(p.y) +
                         "): expected " + textOf(expected) + ", got " + textOf(shown) + ", " +
                         std::to_string(error) + " levels off (tolerance " +
                         std::to_string(tolerance) + ")");
    }
    alphaLost = alphaLost && levelsApart(p.colour, shown) <= tolerance;
  }
  m.shown = right ? Shown::Right : alphaLost ? Shown::AlphaLost : Shown::Wrong;
  return m;
}

// What every combination shares, made once: the chart, the preview of the judged row, its
// named pixels, and the chart converted into each output kind that some program renders.
struct Prepared {
  TempDir dir;
  GaugeLayout layout{{0}, {210}};
  Picture drawn;
  std::vector<NamedPixel> pixels;
  std::map<std::string, fs::path> videos;
  std::string error;  // why the fixture could not be made
};

bool convert(Prepared* f, const std::string& kind) {
  const OutputKind k = outputKind(kind);
  const std::string extension(formatExtension(k.format));
  const fs::path video = f->dir / ("chart-" + std::to_string(f->videos.size()) + extension);
  std::vector<std::string> args = {(f->dir / "chart.csv").string(), "-o", video.string(), "-q"};
  args.insert(args.end(), k.options.begin(), k.options.end());
  const ProgramResult r = csv2avi(args);
  if (r.status != 0) {
    f->error = "csv2avi could not write the " + kind + " video: " + r.err;
    return false;
  }
  f->videos[kind] = video;
  return true;
}

std::unique_ptr<Prepared> prepare() {
  auto f = std::make_unique<Prepared>();
  writeFile(f->dir / "chart.csv", kChart);
  const fs::path preview = f->dir / "preview.png";
  const ProgramResult r = csv2avi({"--preview", (f->dir / "chart.csv").string(), "--row",
                                   std::to_string(kRow), "-o", preview.string()});
  if (r.status != 0) f->error = "csv2avi could not write the preview: " + r.err;
  if (!f->error.empty() ||
      !readPicture(preview, f->layout.width(), f->layout.height(), &f->drawn, &f->error) ||
      !chooseNamedPixels(f->drawn, f->layout, kBackground, &f->pixels, &f->error))
    return f;
  for (std::size_t k = 0; k < kOutputKinds.size(); ++k) {
    bool rendered = false;
    for (const Expectation& e : kExpected) rendered = rendered || e.shown[k] != Shown::NoSetting;
    if (rendered && !convert(f.get(), kOutputKinds[k])) return f;
  }
  return f;
}

class Editors : public testing::Test {
 protected:
  static void SetUpTestSuite() { prepared_ = prepare(); }
  static void TearDownTestSuite() { prepared_.reset(); }
  static std::unique_ptr<Prepared> prepared_;
};

std::unique_ptr<Prepared> Editors::prepared_;

// The table can only be believed if its pixels show the faults it is there to find: a
// premultiplied file read as straight, and a file whose alpha is dropped.
TEST_F(Editors, NamedPixelsShowPremultipliedColoursAndLostAlpha) {
  ASSERT_EQ(prepared_->error, "");
  int loosest = 0;
  for (const FormatCase& c : kEncodedFormats) loosest = std::max(loosest, c.tolerance);
  for (const NamedPixel& p : prepared_->pixels) {
    const Rgb right = compositeOver(p.colour, p.alpha, kBackground);
    std::cout << p.name << " at (" << p.x << "," << p.y << "): colour " << textOf(p.colour)
              << ", alpha " << p.alpha << ", composite " << textOf(right) << "\n";
    // (Black is black premultiplied or not.)
    const Rgb premultiplied = premultipliedColour(p.colour, p.alpha);
    if (premultiplied != p.colour) {
      EXPECT_GT(levelsApart(right, compositeOver(premultiplied, p.alpha, kBackground)),
                kProgramLevels + loosest)
          << p.name;
    }
    if (p.alpha < 255) {
      EXPECT_GT(levelsApart(right, p.colour), kProgramLevels + loosest) << p.name;
    }
  }
}

// Renders one combination and says how it differs from what the table records; "" when not.
std::string checkCombination(const Compositor& compositor, const std::string& kind,
                             Shown expected, const Prepared& f, const fs::path& folder) {
  const std::string name = nameOf(compositor) + ", " + kind;
  const OutputKind k = outputKind(kind);
  const Scene scene{f.videos.at(kind), f.layout.width(), f.layout.height(), kRows, kRow - 1,
                    kBackground};
  const fs::path picture = folder / "composite.png";
  const Render render = renderComposite(compositor, scene, picture, folder);
  if (render.result == RenderResult::Failed)
    return name + ": the program failed: " + render.message;
  Measured m;
  Picture got;
  std::string err;
  if (render.result == RenderResult::NoDecoder) {
    m.shown = Shown::NoDecoder;
  } else if (!readPicture(picture, scene.width, scene.height, &got, &err)) {
    return name + ": " + err;
  } else {
    m = judge(got, f.pixels, kProgramLevels + k.tolerance);
  }
  std::cout << name << ": " << textOf(m.shown);
  if (m.shown != Shown::NoDecoder) std::cout << ", largest error " << m.largestError;
  std::cout << std::endl;  // seen as it goes, also when a later combination gets stuck
  if (m.shown == expected) return "";
  std::string report = name + ": recorded as " + textOf(expected) + ", shows " + textOf(m.shown);
  if (m.shown != Shown::NoDecoder)
    report += " (largest error " + std::to_string(m.largestError) + ")";
  // A limitation gone, or another in its place: the tables no longer tell the truth.
  if (expected != Shown::Right && m.shown != Shown::Wrong)
    return report + ": update the README's table (and this test's)";
  for (const std::string& miss : m.misses) report += "\n  " + miss;
  return report + "\n" + render.message;
}

TEST_F(Editors, ShowEachOutputKindAsTheTableSays) {
  ASSERT_EQ(prepared_->error, "");
  int combination = 0;
  for (const Expectation& e : kExpected) {
    std::string err;
    if (e.compositor.editor == Editor::Melt && !meltOffers(e.compositor.transition, &err)) {
      ADD_FAILURE() << err;
      continue;
    }
    for (std::size_t k = 0; k < kOutputKinds.size(); ++k) {
      if (e.shown[k] == Shown::NoSetting) {
        std::cout << nameOf(e.compositor) << ", " << kOutputKinds[k] << ": not rendered, "
                  << textOf(Shown::NoSetting) << std::endl;
        continue;
      }
      const fs::path folder = prepared_->dir / ("render-" + std::to_string(combination++));
      const std::string fault =
          checkCombination(e.compositor, kOutputKinds[k], e.shown[k], *prepared_, folder);
      if (!fault.empty()) ADD_FAILURE() << fault;
    }
  }
}

// QuickTime Animation writes a frame that changes nothing in a few bytes; GStreamer plays
// every frame at its own time all the same, gliding and held (where most frames change
// nothing), as a timeline built on it (Pitivi) shows them; and ffmpeg decodes each to the
// frame drawn.
TEST(EditorsTiming, GStreamerPlaysEveryQtrleFrameAtItsTime) {
  TempDir dir;
  writeFile(dir / "ride.csv", "A\n0\n100\n0\n0\n100\n100\n40\n40\n40\n90\n0\n0\n55\n");
  for (const char* interpolation : {"linear", "hold"}) {
    SCOPED_TRACE(interpolation);
    const fs::path video = dir / (std::string(interpolation) + ".mov");
    const fs::path avi = dir / (std::string(interpolation) + ".avi");
    const std::vector<std::string> common = {(dir / "ride.csv").string(), "--fps", "30",
                                             "--interpolate", interpolation, "--force"};
    auto args = common;
    args.insert(args.end(), {"--format", "qtrle", "-o", video.string()});
    ASSERT_EQ(csv2avi(args).status, 0);
    args = common;
    args.insert(args.end(), {"-o", avi.string()});
    ASSERT_EQ(csv2avi(args).status, 0);
    GStreamerPictures seen;
    std::string err;
    ASSERT_TRUE(gstreamerPictures(video, &seen, &err)) << err;
    EXPECT_EQ(seen.pictures, 300);
    EXPECT_EQ(seen.times, 300);
    std::string drawn, decoded;
    ASSERT_TRUE(decodeFrames(avi, &drawn, &err)) << err;
    ASSERT_TRUE(decodeFrames(video, &decoded, &err)) << err;
    EXPECT_EQ(decoded.size(), std::size_t(300) * 280 * 280 * 4);
    EXPECT_TRUE(decoded == drawn) << "a frame decodes to other pixels than drawn";
  }
}

// MLT shows, for each frame of a project, the video's frame nearest in time: in the last half
// second of a one-frame-a-second video that is the frame after its last, which MLT does not
// have, and it covers the footage there with opaque white. No file of that frame count and
// rate can change it: the README says so and gives the remedy, --fps at the project's rate,
// tried here too. (Should MLT mend it, the README changes with this test.)
TEST(EditorsTiming, MeltShowsWhitePastTheLastFrameOfAOneFrameASecondVideo) {
  TempDir dir;
  writeFile(dir / "ride.csv", "A\n0\n100\n0\n10\n20\n30\n40\n50\n60\n70\n80\n90\n100\n");
  const fs::path perSecond = dir / "second.avi", perFrame = dir / "thirty.avi";
  ASSERT_EQ(csv2avi({(dir / "ride.csv").string(), "-o", perSecond.string()}).status, 0);
  ASSERT_EQ(csv2avi({(dir / "ride.csv").string(), "-o", perFrame.string(), "--fps", "30"}).status,
            0);
  const Rgb background{48, 96, 160}, white{255, 255, 255};
  const struct {
    fs::path video;
    int frames;
    int frame;  // of the 30 frames/s project
    Rgb corner;  // where the gauge is transparent
  } cases[] = {
      {perSecond, 10, 284, background}, {perSecond, 10, 285, white}, {perSecond, 10, 299, white},
      {perFrame, 300, 285, background}, {perFrame, 300, 299, background},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.video.filename().string() + ", project frame " + std::to_string(c.frame));
    const fs::path folder = dir / ("render-" + std::to_string(c.frame) + "-" +
                                   std::to_string(c.frames));
    fs::create_directory(folder);
    const Scene scene{c.video, 280, 280, c.frames, c.frame, background, 30};
    const Render render =
        renderComposite({Editor::Melt, "qtblend"}, scene, folder / "frame.png", folder);
    ASSERT_EQ(render.result, RenderResult::Rendered) << render.message;
    Picture got;
    std::string err;
    ASSERT_TRUE(readPicture(folder / "frame.png", 280, 280, &got, &err)) << err;
    EXPECT_LE(levelsApart(got.colourAt(2, 2), c.corner), 1) << textOf(got.colourAt(2, 2));
  }
}

}  // namespace
