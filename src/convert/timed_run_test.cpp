// Conversions at a frame rate of their own: the frames between rows, read back with ffmpeg.
#include <gtest/gtest.h>

#include <cmath>

#include "convert/csv2avi.h"
#include "tests/drawn_frames.h"
#include "tests/media_probe.h"
#include "tests/scripted_front_end.h"
#include "tests/temp_files.h"

namespace {

// Gauge A from 0 to 100, gauge B from 0 to 50; B's second value and A's third are not numbers.
const char kCsv[] = "A,B\n0,0\n100,50\n0,0\n0,10\n100,nan\nnan,30\n";
const ChartHeader kHeader{{u"A", u"B"}, {0, 0}, {100, 50}, {0, 0}};

class TimedRun : public testing::Test {
 protected:
  // Converts kCsv at `timing` into out.avi; true when the run finished.
  bool convert(const FrameTiming& timing) {
    writeFile(dir / "in.csv", kCsv);
    ui.input = dir / "in.csv";
    ui.output = dir / "out.avi";
    VideoOptions video;
    video.timing = timing;
    const RunOutcome outcome =
        csv2avi(ui, state, createPlatformFrameSurface, TextEncoding::Utf8, createFileSink, video);
    return outcome.kind == RunOutcome::Kind::Finished;
  }
  VideoProbe probed() {
    VideoProbe probe;
    std::string err;
    EXPECT_TRUE(probeVideo(ui.output, &probe, &err)) << err;
    return probe;
  }
  std::string decoded() {
    std::string bytes, err;
    EXPECT_TRUE(decodeFrames(ui.output, &bytes, &err)) << err;
    return bytes;
  }

  TempDir dir;
  ScriptedFrontEnd ui;
  RunState state;
};

}  // namespace

TEST_F(TimedRun, FramesBetweenRowsShowTheValuesOnTheLineBetweenThem) {
  ASSERT_TRUE(convert({{2, 1}, {1, 1}, Interpolation::Linear}));
  const VideoProbe probe = probed();
  EXPECT_EQ(probe.frameRate, "2/1");
  EXPECT_EQ(probe.frames, 6);
  // The midpoint of 0 and 100 is the frame drawn for 50, byte for byte; a gauge whose value
  // in either row is not a number holds its value; the last row shows for one row interval.
  EXPECT_TRUE(decoded() == framesOf(kHeader, {{0, 10}, {50, 10}, {100, NAN}, {100, NAN},
                                              {NAN, 30}, {NAN, 30}}));
}

TEST_F(TimedRun, HoldRepeatsEachRowsFrame) {
  ASSERT_TRUE(convert({{3, 1}, {1, 1}, Interpolation::Hold}));
  EXPECT_TRUE(decoded() == framesOf(kHeader, {{0, 10}, {0, 10}, {0, 10}, {100, NAN}, {100, NAN},
                                              {100, NAN}, {NAN, 30}, {NAN, 30}, {NAN, 30}}));
}

TEST_F(TimedRun, RowsAtTheirOwnIntervalFillTheirTimeAtTheRate) {
  // Three rows 0.5 s apart at NTSC's 29.97 frames a second: ceil(1.5 s · 30000/1001) frames.
  ASSERT_TRUE(convert({{30000, 1001}, {1, 2}, Interpolation::Linear}));
  const VideoProbe probe = probed();
  EXPECT_EQ(probe.frameRate, "30000/1001");
  EXPECT_EQ(probe.frames, 45);
}
