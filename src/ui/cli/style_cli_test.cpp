// --style, --gauges and --colour as a user meets them: the built program, run with arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "tests/avi_contents.h"
#include "tests/media_probe.h"
#include "tests/program_output.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"

namespace fs = std::filesystem;

namespace {

const char kChart[] = "速度,心拍,回転\n0,40,0\n60,200,120\n1,0,0\n24.5,118,90\n27.0,171,91\n";

ProgramResult csv2avi(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {CSV2AVI_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, {}, {"LC_ALL=C.UTF-8", "LANGUAGE="});
}

// The picture of the preview of row `row` (from 1) that the video's options `args` make.
std::string previewOf(std::vector<std::string> args, int row, const fs::path& png) {
  args.insert(args.end(), {"--preview", "--row", std::to_string(row), "-o", png.string()});
  const ProgramResult r = csv2avi(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return pixelsOf(png);
}

// One gauge at scale 1 is a frame of 280 × 280 pixels around the centre (140, 140); its ring
// lies between the hole's radius 100 and the rim's 140. The track starts straight below the
// centre and runs clockwise as seen, so the sector of a value past 22 % of the range covers
// the ring's middle 45 degrees on (x 55, y 225): far from the sector's ends, the outlines and
// the text, a pixel in the sector's own colour.
constexpr int kSide = 280;
constexpr int kSectorX = 55, kSectorY = 225;

// The pixel at (kSectorX, kSectorY) of frame `frame` (from 0) of one-gauge frames, as
// "#rrggbbaa" from its bytes B, G, R, A.
std::string sectorColour(const std::string& frames, std::size_t frame) {
  const std::size_t at =
      (frame * kSide * kSide + std::size_t(kSectorY) * kSide + kSectorX) * 4;
  if (at + 4 > frames.size()) return "no such frame";
  const auto byte = [&](std::size_t k) { return unsigned(std::uint8_t(frames[at + k])); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(2), byte(1), byte(0), byte(3));
  return text;
}

// Zones of a heart rate on a gauge of 0 to 200: green below 120, red from 170.
const char kZones[] =
    "[[gauge]]\ncolumn = \"HR\"\nzones = [ { to = 120, colour = \"#2e7d32\" },\n"
    "  { from = 170, colour = \"#c62828\" } ]\n";
const std::string kWhite = "#ffffffff", kGreen = "#2e7d32ff", kRed = "#c62828ff";

// A data file and a style file in a folder of their own.
struct Files {
  TempDir dir;
  fs::path csv = dir / "ride.csv";
  fs::path style = dir / "look.toml";

  explicit Files(const std::string& toml) {
    writeFile(csv, kChart);
    writeFile(style, toml);
  }
};

}  // namespace

// What cannot be read is a usage error naming the file and the place, and nothing is written,
// for the video and the preview alike.
TEST(StyleOptions, WhatCannotBeReadIsAUsageErrorAndWritesNothing) {
  struct Case {
    std::string toml;
    std::vector<std::string> options;
    std::string err;  // after "csv2avi: error: "
  } const cases[] = {
      {"colour = \"#ffffff\"\n\n# zones\n\n\nunit = \"bpm\"\nzones = [ { to = 120 \n",
       {}, "look.toml:7:"},
      {"[[gauge]]\ncolumn = 2\ncolour = \"green\"\n", {}, "look.toml:3: colour needs a colour"},
      {"scale = 20\n", {}, "look.toml:1: scale needs a number from 0.25 to 8"},
      {"", {"--gauges", "速度,HR"}, "--gauges HR names no column; the columns are"},
      {"", {"--gauges", "1,,2"}, "--gauges needs labels or column numbers separated by commas"},
      {"", {"--gauges", "1,1"}, "--gauges 1: column 1 (\"速度\") is named twice"},
      {"", {"--colour", "#12345"}, "--colour needs a colour such as #ff8000"},
      {"[[gauge]]\ncolumn = 1\nshow = false\n", {"--gauges", "1"}, ""},  // --gauges wins
  };
  for (const Case& c : cases) {
    for (const bool preview : {false, true}) {
      SCOPED_TRACE(c.toml + (preview ? " (preview)" : ""));
      Files files(c.toml);
      std::vector<std::string> args = {files.csv.string(), "--style", files.style.string()};
      if (preview) args.push_back("--preview");
      args.insert(args.end(), c.options.begin(), c.options.end());
      const ProgramResult r = csv2avi(args);
      const fs::path written = files.dir / (preview ? "ride.png" : "ride.avi");
      if (c.err.empty()) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(written));
        continue;
      }
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_TRUE(holds(r.err, "csv2avi: error: " +
                                   (c.err.starts_with("look") ? (files.dir / "").string() : "") +
                                   c.err))
          << r.err;
      EXPECT_TRUE(holds(r.err, "usage: csv2avi")) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(fs::exists(written));
    }
  }
}

// Doubtful keys and entries are warnings with the style file's name and line: -q hides them,
// --strict makes them a failure before anything is written.
TEST(StyleOptions, StyleWarningsAreCountedWithTheDataFilesWarnings) {
  Files files("colour = \"#ffffff\"\ncolor = \"#ff0000\"\n[[gauge]]\ncolumn = \"HR\"\n");
  const std::string style = files.style.string();
  const ProgramResult warned = csv2avi({files.csv.string(), "--style", style});
  EXPECT_EQ(warned.status, 0) << warned.err;
  EXPECT_TRUE(holds(warned.err, "csv2avi: " + style +
                                    ":2: warning: unknown key color; it is left out\n"))
      << warned.err;
  EXPECT_TRUE(holds(warned.err, "csv2avi: " + style + ":3: warning: column = HR names no column"))
      << warned.err;
  const ProgramResult quiet = csv2avi({files.csv.string(), "--style", style, "-q", "--force"});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  fs::remove(files.dir / "ride.avi");
  for (const bool preview : {false, true}) {
    std::vector<std::string> args = {files.csv.string(), "--style", style, "--strict"};
    if (preview) args.push_back("--preview");
    const ProgramResult strict = csv2avi(args);
    EXPECT_EQ(strict.status, 1) << strict.err;
    EXPECT_TRUE(holds(strict.err, "csv2avi: error: 2 warnings about the style file and the "
                                  "data file; nothing written because of --strict\n"))
        << strict.err;
    EXPECT_FALSE(fs::exists(files.dir / (preview ? "ride.png" : "ride.avi")));
  }
}

// A style's layout is the command line's options written down: the same video, byte for
// byte, and an option given on the command line wins over the style's.
TEST(StyleOptions, AStylesLayoutMakesTheVideoOfTheSameOptions) {
  struct Case {
    std::string toml;
    std::vector<std::string> styled;   // options beside --style
    std::vector<std::string> options;  // the same video without it
  } const cases[] = {
      {"scale = 0.5\ncolumns = 2\nmargin = 10\nbackdrop = 120\n", {},
       {"--scale", "0.5", "--columns", "2", "--margin", "10", "--backdrop", "120"}},
      {"scale = 2\ncolumns = 1\n", {"--scale", "0.25"}, {"--scale", "0.25", "--columns", "1"}},
      {"# nothing but a comment\n", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toml);
    Files files(c.toml);
    const fs::path styled = files.dir / "styled.avi", plain = files.dir / "plain.avi";
    std::vector<std::string> args = {files.csv.string(), "--style", files.style.string(), "-o",
                                     styled.string()};
    args.insert(args.end(), c.styled.begin(), c.styled.end());
    const ProgramResult a = csv2avi(args);
    ASSERT_EQ(a.status, 0) << a.err;
    args = {files.csv.string(), "-o", plain.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult b = csv2avi(args);
    ASSERT_EQ(b.status, 0) << b.err;
    std::string difference;
    EXPECT_TRUE(sameAviVideo(styled, plain, &difference)) << difference;
  }
}

// A sector takes exactly the colour the style gives it, or its value's zone's, opaque, in
// the video's frame of a row and in that row's preview alike.
TEST(StyleOptions, TheSectorTakesItsColourOrItsZones) {
  const std::string rows = "HR\n0\n200\n0\n100\n150\n180\n";
  const std::vector<std::string> orange(3, "#ff8000ff");
  struct Case {
    std::string toml;
    std::vector<std::string> options;
    std::vector<std::string> colours;  // at the rows 100, 150 and 180
  } const cases[] = {
      {"", {}, {kWhite, kWhite, kWhite}},
      {"colour = \"#ff8000\"\n", {}, orange},
      {"[[gauge]]\ncolumn = \"HR\"\ncolour = \"#ff8000\"\n", {}, orange},
      {"", {"--colour", "#ff8000"}, orange},
      {kZones, {}, {kGreen, kWhite, kRed}},
      {kZones, {"--colour", "#ff8000"}, {kGreen, "#ff8000ff", kRed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toml + testing::PrintToString(c.options));
    Files files(c.toml);
    writeFile(files.csv, rows);
    std::vector<std::string> args = {files.csv.string(), "--style", files.style.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult video = csv2avi(args);
    ASSERT_EQ(video.status, 0) << video.err;
    const std::string frames = pixelsOf(files.dir / "ride.avi");
    for (std::size_t row = 1; row <= c.colours.size(); ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      const fs::path png = files.dir / ("row" + std::to_string(row) + ".png");
      EXPECT_EQ(sectorColour(previewOf(args, int(row), png), 0), c.colours[row - 1]);
      EXPECT_EQ(sectorColour(frames, row - 1), c.colours[row - 1]);
    }
  }
}

// With --fps the sector turns red at the first frame whose glided value is in the zone from
// 170, and is never a blend: frame k shows k / rate seconds, and between the rows 160 and 180
// one second apart the value glides on a straight line; the last row holds for its second.
TEST(StyleOptions, AGlideTakesTheZoneAtItsFirstFrameInIt) {
  for (const int rate : {3, 4, 7}) {
    SCOPED_TRACE("--fps " + std::to_string(rate));
    Files files(kZones);
    writeFile(files.csv, "HR\n0\n200\n0\n160\n180\n");
    const ProgramResult r = csv2avi(
        {files.csv.string(), "--style", files.style.string(), "--fps", std::to_string(rate)});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string frames = pixelsOf(files.dir / "ride.avi");
    ASSERT_EQ(frames.size(), std::size_t(2 * rate) * kSide * kSide * 4);
    int firstInZone = -1, firstRed = -1;
    for (int k = 0; k < 2 * rate; ++k) {
      const double seconds = double(k) / rate;
      const double glided = seconds < 1 ? 160 + 20 * seconds : 180;
      if (firstInZone < 0 && glided >= 170) firstInZone = k;
      const std::string colour = sectorColour(frames, std::size_t(k));
      if (firstRed < 0 && colour == kRed) firstRed = k;
      EXPECT_TRUE(colour == kRed || colour == kWhite) << "frame " << k << ": " << colour;
      EXPECT_EQ(colour == kRed, glided >= 170) << "frame " << k;
    }
    EXPECT_EQ(firstRed, firstInZone);
  }
}

// A column left out is as if the file had never held it: the frame is as wide as that of a
// file of the other columns, and every frame is that file's, byte for byte.
TEST(StyleOptions, AColumnLeftOutMakesTheVideoOfAFileWithoutIt) {
  struct Case {
    std::string toml;
    std::vector<std::string> options;
  } const cases[] = {
      {"[[gauge]]\ncolumn = 2\nshow = false\n", {}},
      {"[[gauge]]\ncolumn = \"B\"\nshow = false\n", {}},
      {"", {"--gauges", "1,3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toml + testing::PrintToString(c.options));
    Files files(c.toml);
    writeFile(files.csv, "A,B,C\n0,0,-50\n100,10,50\n0,1,0\n20,2.5,-10\n90,7.5,40\n55,5,0\n");
    const fs::path two = files.dir / "two.csv";
    writeFile(two, "A,C\n0,-50\n100,50\n0,0\n20,-10\n90,40\n55,0\n");
    std::vector<std::string> args = {files.csv.string(), "--style", files.style.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult styled = csv2avi(args);
    ASSERT_EQ(styled.status, 0) << styled.err;
    const ProgramResult plain = csv2avi({two.string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The headers, and so the frame's width and height, and every frame.
    std::string difference;
    EXPECT_TRUE(sameAviVideo(files.dir / "ride.avi", files.dir / "two.avi", &difference))
        << difference;
  }
}

// In every style a video's frame of a row is that row's preview, pixel for pixel: zones of
// the sector and the text, a unit, colours with and without opacity, header rows replaced.
TEST(StyleOptions, AStyledVideosFramesAreItsPreviews) {
  Files files(
      "text = \"#ffe0b0\"\ntrack = \"#20406080\"\noutline = \"#101010\"\n"
      "[[gauge]]\ncolumn = \"心拍\"\nunit = \"bpm\"\nlabel = \"Heart rate\"\nmin = 60\n"
      "zones = [ { to = 120, colour = \"#2e7d32\" },\n"
      "  { from = 170, colour = \"#c62828\", text = true } ]\n"
      "[[gauge]]\ncolumn = 1\nunit = \"km/h\"\ncolour = \"#4fc3f780\"\ndecimals = 1\n");
  struct Case {
    std::vector<std::string> options;  // for the video and its previews alike
    int framesPerRow;
  } const cases[] = {{{}, 1}, {{"--fps", "2"}, 2}};
  writeFile(files.csv, "速度,心拍,回転\n0,40,0\n60,200,120\n1,0,0\n24.5,118,90\n31.2,150,95\n"
                       "27.0,171,91\n");
  const int rows = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> args = {files.csv.string(), "--style", files.style.string(),
                                     "--force"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult video = csv2avi(args);
    ASSERT_EQ(video.status, 0) << video.err;
    const std::string frames = pixelsOf(files.dir / "ride.avi");
    ASSERT_EQ(frames.size() % std::size_t(rows * c.framesPerRow), 0u);
    const std::size_t frameBytes = frames.size() / std::size_t(rows * c.framesPerRow);
    for (int row = 1; row <= rows; ++row) {
      const std::string picture =
          previewOf(args, row, files.dir / ("row" + std::to_string(row) + ".png"));
      EXPECT_EQ(picture.size(), frameBytes) << "row " << row;
      EXPECT_TRUE(picture == frames.substr(std::size_t(row - 1) * c.framesPerRow * frameBytes,
                                           frameBytes))
          << "row " << row;
    }
  }
}
