#include "ui/cli/disk_room.h"

#include <gtest/gtest.h>

#include "video/avi_file_size.h"

#include "tests/run_program.h"
#include "tests/small_file_system.h"
#include "tests/temp_files.h"

namespace {

TEST(DiskRoom, SizesReadAsAFilesSize) {
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 kB"},          {940'000, "940 kB"},           {999'499, "999 kB"},
      {3'136'000, "3.1 MB"}, {313'600'000, "313.6 MB"},     {19'560'000'000, "19.6 GB"},
      {117'332'967'796, "117.3 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(sizeText(c.bytes), c.text) << c.bytes;
}

// A file the output replaces gives its room back; a folder that does not exist has no
// answer. On a file system of its own, which nothing else writes into meanwhile.
TEST(DiskRoom, FreeBytesCountTheFileTheOutputReplaces) {
  SmallFileSystem disk(4 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const auto empty = freeBytesFor(disk / "new.avi");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, 4u << 20);
  writeFile(disk / "old.avi", std::string(1 << 20, 'x'));
  EXPECT_EQ(freeBytesFor(disk / "new.avi"), *empty - (1 << 20));
  EXPECT_EQ(freeBytesFor(disk / "old.avi"), *empty);
  EXPECT_FALSE(freeBytesFor(disk / "no" / "such" / "folder.avi"));
}

TEST(DiskRoom, ANoteOnlyPastFourGigabytes) {
  EXPECT_EQ(largeVideoNote(4'000'000'000), "");
  EXPECT_EQ(largeVideoNote(19'560'000'000),
            "csv2avi: note: the video will be 19.6 GB (--format qtrle makes a far smaller "
            "file)\n");
}

std::string chart(int rows) {
  std::string csv = "A\n0\n100\n0\n";
  for (int row = 0; row < rows; ++row) csv += std::to_string(row % 101) + "\n";
  return csv;
}

ProgramResult convert(const std::vector<std::string>& args,
                      const std::function<void(int)>& whileRunning = {}) {
  std::vector<std::string> argv{CSV2AVI_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, whileRunning, {"LC_ALL=C.UTF-8", "LANGUAGE="});
}

// Ten frames of one gauge, 3.1 MB, on a disk of 1 MB: the warning with both sizes comes
// before the conversion, which then stops at the full disk; under --strict nothing is written.
// Two frames fit without a word.
TEST(DiskRoom, AnAviTooLargeForItsDiskIsToldBeforeItsFirstFrame) {
  SmallFileSystem disk(1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  TempDir dir;
  writeFile(dir / "ten.csv", chart(10));
  writeFile(dir / "two.csv", chart(2));
  const std::string video = (disk / "out.avi").string();
  const std::string warning = "csv2avi: " + video + ": warning: the video needs " +
                              sizeText(aviFileBytes(10, {280, 280, {1, 1}})) +
                              ", but its disk has 1.0 MB free";

  const ProgramResult loose = convert({(dir / "ten.csv").string(), "-o", video});
  EXPECT_EQ(loose.status, 1);
  EXPECT_TRUE(loose.err.starts_with(warning)) << loose.err;
  EXPECT_NE(loose.err.find("error: cannot write the video"), std::string::npos) << loose.err;

  std::filesystem::remove(video);
  const ProgramResult strict = convert({(dir / "ten.csv").string(), "-o", video, "--strict"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_TRUE(strict.err.starts_with(warning)) << strict.err;
  EXPECT_NE(strict.err.find("csv2avi: error: the video does not fit on its disk; nothing written "
                            "because of --strict"),
            std::string::npos)
      << strict.err;
  EXPECT_FALSE(std::filesystem::exists(video)) << "a file was written";

  const ProgramResult fits = convert({(dir / "two.csv").string(), "-o", video, "--force"});
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(fits.err, "");
}

// An AVI at the footage's rate past 4 GB is named with its size before the conversion.
// (Stopped at once: a disk of 8 GB that takes what is written into memory.)
TEST(DiskRoom, AnAviPastFourGigabytesAtTheFootagesRateIsNoted) {
  SmallFileSystem disk(std::uint64_t(8) << 30);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  TempDir dir;
  writeFile(dir / "long.csv", chart(500));  // 15,000 frames of 313,600 bytes
  const std::string video = (disk / "long.avi").string();
  const ProgramResult r = convert({(dir / "long.csv").string(), "-o", video, "--fps", "30"},
                                  interruptOnceWritten(video, 1 << 20));
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_TRUE(r.err.starts_with("csv2avi: note: the video will be " +
                                sizeText(aviFileBytes(15'000, {280, 280, {30, 1}})) +
                                " (--format qtrle makes a far smaller file)\n"))
      << r.err;
}

}  // namespace
