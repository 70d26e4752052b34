// --style, --gauges and --colour as a user meets them: the built program, run with arguments.
#include <gtest/gtest.h>

#include "tests/avi_contents.h"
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

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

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
