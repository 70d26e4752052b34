// Windows' own AVI reader (AVIFile) on the file as a crash leaves it after each single write
// of our writer, through two updates: it always opens the file and reads frames exactly as
// written; how many is what the header counts or, between an update's writes, what 'idx1'
// already lists, or, before there is an 'idx1', the frames 'movi' holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/avi_contents.h"
#include "tests/recorded_writing.h"
#include "tests/temp_files.h"
#include "tests/wine/wine_run.h"

namespace {

std::string asText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// One instant's file as our own reader finds it.
struct Instant {
  std::size_t write;  // the last write applied
  AviContents contents;
};

TEST(WindowsAviReaderMidUpdate, ReadsTheFramesCountedOrThoseTheIndexListsAlready) {
  // Updates after every fourth frame, all in the first RIFF, which AVIFile reads.
  const Recorded r = recordWriting(8, 9, AviLimits{1 << 20, 64, std::chrono::hours(1), 4});
  TempDir dir;
  std::vector<Instant> instants;
  std::vector<std::string> args;
  std::vector<std::uint8_t> file;
  for (std::size_t i = 0; i < r.writesAfterFrame[7]; ++i) {
    apply((*r.writes)[i], file);
    // A frame's own write lands outside every chunk: readers see what they saw before it.
    if (i > 0 && std::count(r.writesAfterFrame.begin(), r.writesAfterFrame.end(), i)) continue;
    AviContents p;
    std::string err;
    ASSERT_TRUE(readConsistentAvi(file, &p, &err, false)) << "after write " << i << ": " << err;
    instants.push_back({i, p});
    const std::string name = std::to_string(i);
    writeFile(dir / (name + ".avi"), asText(file));
    args.push_back(windowsPath(dir / (name + ".avi")));
    args.push_back(windowsPath(dir / (name + ".raw")));
  }
  // One run for every instant: a Wine program's start takes seconds.
  const ProgramResult read = runUnderWine(windowsBuild() / "avi_read_back.exe", args);
  EXPECT_EQ(read.status, 0) << read.err;
  std::istringstream lines(read.out);
  bool indexAhead = false;  // an instant where 'idx1' lists more than the header counts
  for (const Instant& at : instants) {
    SCOPED_TRACE("after write " + std::to_string(at.write));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << read.out;
    long frames = -1;
    if (!(std::istringstream(line) >> frames)) {
      ADD_FAILURE() << "AVIFile refuses the file: " << line;
      continue;
    }
    const AviContents& p = at.contents;
    indexAhead = indexAhead || p.viaIdx1.size() > p.strhLength;
    EXPECT_TRUE(aCountOfTheFirstRiff(p, frames))
        << "AVIFile reads " << line << "; the header counts " << p.strhLength << ", 'idx1' lists "
        << p.viaIdx1.size() << ", 'movi' holds " << p.scanned.size();
    std::string written;
    for (long f = 0; f < frames && f < long(r.frames.size()); ++f) written += asText(r.frames[f]);
    EXPECT_TRUE(readFile(dir / (std::to_string(at.write) + ".raw")) == written)
        << "AVIFile's frames differ from those written";
  }
  EXPECT_TRUE(indexAhead) << "no write left 'idx1' ahead of the header's count";
}

}  // namespace
