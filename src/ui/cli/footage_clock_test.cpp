// The footage's clock on the command line: rows at their own moments, the video's span, the
// offset, a film to match, and previews of any moment.
#include <gtest/gtest.h>

#include <map>

#include "tests/media_probe.h"
#include "tests/program_output.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kEnglish = {"LC_ALL=C.UTF-8", "LANGUAGE="};

ProgramResult csv2avi(const std::vector<std::string>& args) {
  std::vector<std::string> argv{CSV2AVI_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, {}, kEnglish);
}

const char kHeader[] = "time,Speed,Pulse\n,0,40\n,100,200\n,1,0\n";
// Rows at 0, 0.5, 2, 2.1 and 9 s after 10:02:17 in Tokyo.
const std::pair<const char*, const char*> kRows[] = {
    {"2024-05-01T10:02:17+09:00", "10.0,60"},   {"2024-05-01T10:02:17.5+09:00", "35.5,90"},
    {"2024-05-01T10:02:19+09:00", "80.2,150"},  {"2024-05-01T10:02:19.1+09:00", "12.0,120"},
    {"2024-05-01T10:02:26+09:00", "99.9,190"},
};
constexpr std::size_t kFrameBytes = 510 * 280 * 4;  // two gauges

std::string timedChart() {
  std::string file = kHeader;
  for (const auto& [time, values] : kRows) file += std::string(time) + "," + values + "\n";
  return file;
}

// The same values one row a second, without times.
std::string plainChart() {
  std::string file = "Speed,Pulse\n0,40\n100,200\n1,0\n";
  for (const auto& row : kRows) file += std::string(row.second) + "\n";
  return file;
}

// The moment `tenths` tenths of a second after the first row, as the data writes it.
std::string momentAfter(int tenths) {
  const int seconds = 17 + tenths / 10;
  char text[64];
  std::snprintf(text, sizeof text, "2024-05-01T10:02:%02d.%d+09:00", seconds, tenths % 10);
  return text;
}

std::string frameOf(const std::string& frames, std::size_t k) {
  return frames.substr(k * kFrameBytes, kFrameBytes);
}

// Frame k of a video of rows at their moments is the preview of its moment; at a row's own
// moment it is the drawing of that row's values, as one frame a second draws them at their
// exact angles; the long hole is held or glided across as the gap says.
TEST(FootageClock, EveryFrameShowsItsMomentBetweenTheRowsAroundIt) {
  TempDir dir;
  writeFile(dir / "timed.csv", timedChart());
  writeFile(dir / "plain.csv", plainChart());
  std::vector<std::string> rowFrames;
  for (int row = 1; row <= 5; ++row) {
    const fs::path png = dir / ("row" + std::to_string(row) + ".png");
    ASSERT_EQ(csv2avi({"--preview", (dir / "plain.csv").string(), "--row", std::to_string(row),
                       "--fps", "1", "-o", png.string()}).status, 0);
    rowFrames.push_back(pixelsOf(png));
  }
  for (const int gap : {5, 10}) {
    SCOPED_TRACE("gap " + std::to_string(gap));
    const fs::path avi = dir / ("gap" + std::to_string(gap) + ".avi");
    const ProgramResult r = csv2avi({(dir / "timed.csv").string(), "--fps", "10", "--gap",
                                     std::to_string(gap), "-o", avi.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(holds(r.err, "note: column 1 (\"time\") holds the rows' times")) << r.err;
    const std::string frames = pixelsOf(avi);
    // The last row shows as long as the interval before it (6.9 s), at most the gap.
    ASSERT_EQ(frames.size(), (gap == 5 ? 140 : 159) * kFrameBytes);
    const int rowFrame[] = {0, 5, 20, 21, 90};
    for (int row = 0; row < 5; ++row)
      EXPECT_EQ(frameOf(frames, rowFrame[row]) == rowFrames[row], true) << "row " << row + 1;
    for (const int k : {3, 12, 21, 50, 89, 139}) {
      const fs::path png = dir / "at.png";
      const ProgramResult p = csv2avi({"--preview", (dir / "timed.csv").string(), "--at",
                                       momentAfter(k), "--gap", std::to_string(gap), "-o",
                                       png.string(), "--force"});
      ASSERT_EQ(p.status, 0) << p.err;
      EXPECT_EQ(pixelsOf(png) == frameOf(frames, k), true) << "frame " << k;
    }
    // 5 s lies in the hole from 2.1 s to 9 s.
    EXPECT_EQ(frameOf(frames, 50) == rowFrames[3], gap == 5);
  }
}

// The offset moves the data against the video by whole frames; the video keeps its start.
TEST(FootageClock, AnOffsetMovesEveryFrameByItsFrames) {
  TempDir dir;
  writeFile(dir / "timed.csv", timedChart());
  const auto convert = [&](const std::string& offset) {
    const fs::path avi = dir / ("offset" + offset + ".avi");
    const ProgramResult r = csv2avi({(dir / "timed.csv").string(), "--fps", "10", "--offset",
                                     offset, "-q", "-o", avi.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    return pixelsOf(avi);
  };
  const std::string still = convert("0"), later = convert("2");
  ASSERT_EQ(still.size(), 159 * kFrameBytes);
  ASSERT_EQ(later.size(), 179 * kFrameBytes);
  for (std::size_t k = 0; k < 179; ++k)
    ASSERT_EQ(frameOf(later, k) == frameOf(still, k < 20 ? 0 : k - 20), true) << "frame " << k;
}

// Regular rows are the rows at n × S: a time line over them gives today's frames.
TEST(FootageClock, RegularRowsOnATimeLineAreTheRegularVideo) {
  TempDir dir;
  writeFile(dir / "plain.csv", plainChart());
  const auto convert = [&](std::vector<std::string> extra, const std::string& name) {
    std::vector<std::string> args = {(dir / "plain.csv").string(), "--fps", "30000/1001",
                                     "--row-seconds", "0.7", "-q", "-o", (dir / name).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(csv2avi(args).status, 0);
    return pixelsOf(dir / name);
  };
  const std::string regular = convert({}, "regular.avi");
  EXPECT_EQ(regular.size(), 105 * kFrameBytes);  // ceil(5 × 0.7 × 29.97)
  EXPECT_EQ(convert({"--offset", "0"}, "line.avi") == regular, true);
}

TEST(FootageClock, WrongMomentsAndColumnsFailBeforeAnythingIsWritten) {
  TempDir dir;
  writeFile(dir / "timed.csv", timedChart());
  const std::string in = (dir / "timed.csv").string();
  const std::string out = (dir / "out.avi").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{in, "--time", "Time"}, 2,
       "--time Time names no column; the columns are 1 \"time\", 2 \"Speed\", 3 \"Pulse\""},
      {{in, "--start", "2024-05-01T10:02:27+09:00"}, 1,
       "the video would start at 2024-05-01T10:02:27+09:00, after the last row "
       "(2024-05-01T10:02:26+09:00)"},
      {{in, "--start", "10:02:20", "--end", "2024-05-01T01:02:19Z"}, 1,
       "the video would end at or before its start (2024-05-01T10:02:20+09:00)"},
      {{in, "--start", "12.5"}, 2, "--start 12.5 is no moment of the time column"},
      {{in, "--start", "soon"}, 2, "--start needs a moment such as"},
      {{in, "--gap", "0"}, 2, "--gap needs seconds above 0"},
      {{in, "--at", "10:02:20"}, 2, "--at needs --preview"},
      {{in, "--footage", (dir / "no such film.mp4").string()}, 1, "cannot read the film"},
      {{in, "--footage", in}, 1, "cannot read the film"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", out});
    const ProgramResult r = csv2avi(args);
    EXPECT_EQ(r.status, c.status) << c.args[1] << ": " << r.err;
    EXPECT_TRUE(holds(r.err, c.says)) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.args[1];
  }
}

// Rows that are no time or not after the one before are left out with a warning, which
// --strict makes a failure.
TEST(FootageClock, RowsOutOfTimeAreLeftOutWithAWarning) {
  TempDir dir;
  writeFile(dir / "timed.csv", std::string(kHeader) +
                                   "0:00,1,50\nlater,2,60\n0:00,3,70\n0:01,4,80\n");
  const ProgramResult r =
      csv2avi({(dir / "timed.csv").string(), "--time", "time", "-o", (dir / "a.avi").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(holds(r.err, "row 6, column 1: warning: \"later\" is no time")) << r.err;
  EXPECT_TRUE(holds(r.err, "row 7, column 1: warning: the time \"0:00\" is not after")) << r.err;
  VideoProbe probe;
  std::string err;
  ASSERT_TRUE(probeVideo(dir / "a.avi", &probe, &err)) << err;
  EXPECT_EQ(probe.frames, 2);  // 0 s and 1 s, the last shown for the second before it
  const ProgramResult strict =
      csv2avi({(dir / "timed.csv").string(), "--time", "1", "--strict", "-o",
               (dir / "b.avi").string()});
  EXPECT_EQ(strict.status, 1);
  EXPECT_FALSE(fs::exists(dir / "b.avi"));
}

}  // namespace

namespace {

struct HostileTimes {
  const char* name;
  std::string rows;  // below a header of a time column and one gauge
  std::vector<std::string> options;
  int status;
  long frames;           // of the video written; with status 1 nothing is written
  std::string says = {};  // among what stderr says
};

// No time cell, however long or strange, crashes or hangs the conversion or takes memory
// beyond a bound; each ends as the rules say.
TEST(FootageClock, HostileTimeCellsConvertWithinBounds) {
  const std::string digits(16u << 20, '9');
  const HostileTimes cases[] = {
      {"a time cell of 16 MB of digits", digits + ",5\n1,6\n", {"--time", "1"}, 0, 1,
       "row 5, column 1: warning: \"9999999999"},
      {"seconds at the edge of 64 bits", "9223372036854.775807,5\n9223372036854.775808,6\n",
       {"--time", "1"}, 0, 1, "\"9223372036854.775808\" is no time"},
      {"every row at one moment", "10:00:00,1\n10:00:00,2\n10:00:00.0,3\n", {}, 0, 1,
       "the time \"10:00:00\" is not after the row before"},
      {"ten thousand years apart, at the widest zones",
       "0000-01-01T00:00:00+23:59,1\n9999-12-31T23:59:59.999999-23:59,2\n", {"--duration", "2"},
       0, 2},
      {"hours past a century", "2562047:47:16,1\n2562047:47:16.854775,2\n", {"--fps", "1000"},
       0, 1710},
      {"no row with a time", "x,1\ny,2\n", {"--time", "1"}, 1, 0, "holds no time in any row"},
      {"a moment beyond the rows", "1,5\n2,6\n", {"--time", "1", "--start", "3"}, 1, 0,
       "after the last row"},
  };
  TempDir dir;
  for (const HostileTimes& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string csv = "time,A\n,0\n,100\n,1\n" + c.rows;
    writeFile(dir / "in.csv", csv);
    std::vector<std::string> args = {CSV2AVI_BINARY, (dir / "in.csv").string(), "-o",
                                     (dir / "out.avi").string(), "--force"};
    args.insert(args.end(), c.options.begin(), c.options.end());
#ifdef CSV2AVI_SANITIZED
    const std::uint64_t dataLimit = 0;
#else
    const std::uint64_t dataLimit = (256u << 20) + 24 * std::uint64_t(csv.size());
#endif
    fs::remove(dir / "out.avi");
    const ProgramResult r = runProgram(args, {}, kEnglish, dataLimit);
    EXPECT_EQ(r.status, c.status) << r.err.substr(0, 1000);
    EXPECT_TRUE(holds(r.err, c.says)) << r.err.substr(0, 1000);
    EXPECT_LT(r.err.size(), 2000u) << "stderr stays a few lines";
    if (c.status != 0) {
      EXPECT_FALSE(fs::exists(dir / "out.avi"));
      continue;
    }
    VideoProbe probe;
    std::string err;
    ASSERT_TRUE(probeVideo(dir / "out.avi", &probe, &err)) << err;
    EXPECT_EQ(probe.frames, c.frames);
  }
}

}  // namespace

namespace {

// A film as a camera leaves it, made by ffmpeg: `seconds` long at `rate`, with the ffmpeg
// options that give it its start (creation_time, a timecode track).
fs::path filmOf(const fs::path& dir, const std::string& name, const std::string& rate,
                const std::string& seconds, const std::vector<std::string>& start) {
  const fs::path film = dir / name;
  std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=320x240:rate=" + rate +
                        " -t " + seconds + " -c:v mpeg4";
  for (const std::string& word : start) command += " " + shellQuoted(word);
  std::string out;
  EXPECT_EQ(runCommand(command + " " + shellQuoted(film), &out), 0) << command;
  return film;
}

// With --footage the video has the film's frames at the film's rate, and its first frame
// shows the film's start: its creation_time, else its timecode on the rows' date.
TEST(FootageClock, AFilmGivesItsRateItsFramesAndItsStart) {
  TempDir dir;
  writeFile(dir / "timed.csv", timedChart());
  struct Case {
    const char* name;
    fs::path film;
    std::vector<std::string> options;
    std::string rate;
    long frames;
    std::string firstMoment;  // what the first frame shows
    std::string timecode;     // of a QuickTime video made with the same options
  };
  const Case cases[] = {
      // MP4 keeps creation_time in whole seconds.
      {"creation time at 29.97",
       filmOf(dir.path(), "phone.mp4", "30000/1001", "12.5",
              {"-metadata", "creation_time=2024-05-01T01:02:19Z"}),
       {}, "30000/1001", 375, "2024-05-01T10:02:19+09:00", "10:02:19;00"},
      {"timecode at 25", filmOf(dir.path(), "camera.mov", "25", "4", {"-timecode", "10:02:17:10"}),
       {}, "25/1", 100, "10:02:17.4", "10:02:17:10"},
      // FFmpeg writes as many digits of frames as the rate needs.
      {"the options win", dir / "phone.mp4", {"--fps", "10", "--duration", "1.5"}, "10/1", 15,
       "2024-05-01T10:02:19+09:00", "10:02:19:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto convert = [&](const std::string& name, std::vector<std::string> more) {
      std::vector<std::string> args = {(dir / "timed.csv").string(), "--footage",
                                       c.film.string(), "-o", (dir / name).string(), "--force",
                                       "-q"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      args.insert(args.end(), more.begin(), more.end());
      return csv2avi(args).status;
    };
    ASSERT_EQ(convert("video.avi", {}), 0);
    VideoProbe probe;
    std::string err;
    ASSERT_TRUE(probeVideo(dir / "video.avi", &probe, &err)) << err;
    EXPECT_EQ(probe.frameRate, c.rate);
    EXPECT_EQ(probe.frames, c.frames);
    const ProgramResult preview = csv2avi({"--preview", (dir / "timed.csv").string(), "--at",
                                           c.firstMoment, "-o", (dir / "first.png").string(),
                                           "--force", "-q"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(pixelsOf(dir / "video.avi").substr(0, kFrameBytes) == pixelsOf(dir / "first.png"),
              true);
    ASSERT_EQ(convert("video.mov", {"--format", "qtrle"}), 0);
    std::map<std::string, std::string> tags;
    ASSERT_TRUE(probeEntries(dir / "video.mov", "stream_tags=timecode", &tags, &err)) << err;
    EXPECT_EQ(tags["TAG:timecode"], c.timecode);
  }
  // Rows without times start with the film, and the video keeps the film's own start (its
  // creation_time is UTC; in drop-frame labels 01:02:19 falls in the frame labelled ;29).
  writeFile(dir / "plain.csv", plainChart());
  ASSERT_EQ(csv2avi({(dir / "plain.csv").string(), "--footage", (dir / "phone.mp4").string(),
                     "--format", "qtrle", "-q", "-o", (dir / "plain.mov").string()}).status, 0);
  std::map<std::string, std::string> tags;
  std::string err;
  ASSERT_TRUE(probeEntries(dir / "plain.mov", "stream_tags=timecode", &tags, &err))
      << err;
  EXPECT_EQ(tags["TAG:timecode"], "01:02:18;29");
}

// A preview over the film is the film's picture of that moment with the gauges centred on
// it, laid over as an editor lays straight alpha.
TEST(FootageClock, APreviewOverTheFilmLaysTheFrameOnItsPicture) {
  TempDir dir;
  writeFile(dir / "timed.csv", timedChart());
  // Lossless, so that its pictures decode to the same colours everywhere.
  const fs::path film =
      filmOf(dir.path(), "wide.mov", "25", "3",
             {"-vf", "scale=600:300", "-c:v", "qtrle", "-metadata", "creation_time=2024-05-01T01:02:17Z"});
  const std::string at = "2024-05-01T10:02:18.5+09:00";
  ASSERT_EQ(csv2avi({"--preview", (dir / "timed.csv").string(), "--at", at, "--footage",
                     film.string(), "-o", (dir / "over.png").string()}).status, 0);
  ASSERT_EQ(csv2avi({"--preview", (dir / "timed.csv").string(), "--at", at, "-o",
                     (dir / "alone.png").string()}).status, 0);
  // The film's own frame at 1.5 s, as ffmpeg decodes it.
  std::string out;
  ASSERT_EQ(runCommand("ffmpeg -v error -y -i " + shellQuoted(film) +
                           " -vf 'select=eq(n\\,37)' -frames:v 1 -pix_fmt bgra " +
                           shellQuoted(dir / "picture.png"),
                       &out),
            0);
  const std::string over = pixelsOf(dir / "over.png"), alone = pixelsOf(dir / "alone.png"),
                    under = pixelsOf(dir / "picture.png");
  ASSERT_EQ(over.size(), std::size_t(600 * 300 * 4));
  ASSERT_EQ(alone.size(), kFrameBytes);
  const auto at_ = [](const std::string& pixels, int width, int x, int y) {
    return pixels.substr((std::size_t(y) * width + x) * 4, 4);
  };
  const int left = (600 - 510) / 2, top = (300 - 280) / 2;
  // Outside the gauges' frame, and where they are clear, the film as it is.
  EXPECT_EQ(at_(over, 600, 5, 5), at_(under, 600, 5, 5));
  EXPECT_EQ(at_(over, 600, left + 2, top + 2), at_(under, 600, left + 2, top + 2));
  // Where the gauges are opaque, only they show.
  int opaque = 0;
  for (int y = 0; y < 280; y += 7)
    for (int x = 0; x < 510; x += 7) {
      const std::string gauge = at_(alone, 510, x, y);
      if (std::uint8_t(gauge[3]) != 255) continue;
      ++opaque;
      EXPECT_EQ(at_(over, 600, left + x, top + y).substr(0, 3), gauge.substr(0, 3)) << x << "," << y;
    }
  EXPECT_GT(opaque, 100);
}

}  // namespace
