// The Windows program's video read back through Windows' own AVI reader (AVIFile, under
// Wine): the frame count, the format, and every frame's bytes as ffmpeg decodes them.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "tests/wine/wine_run.h"

namespace fs = std::filesystem;

namespace {

// AVIFile hands out each frame as stored, rows bottom-up; ffmpeg decodes them top-down.
std::string flipRows(const std::string& frames, std::size_t rowBytes, std::size_t rows) {
  std::string flipped;
  flipped.reserve(frames.size());
  for (std::size_t frame = 0; frame < frames.size(); frame += rowBytes * rows)
    for (std::size_t row = rows; row-- > 0;)
      flipped.append(frames, frame + row * rowBytes, rowBytes);
  return flipped;
}

TEST(WindowsAviReader, ReadsEveryFrameAsFfmpegDecodesIt) {
  TempDir dir;
  std::string csv = "速度,rpm,気温\n0,-20,-10\n100,50,40\n0,0,1\n";
  for (const char* row : {"0,-20,-10", "100,50,40", "50,15,15.5", "120,-30,nan", "-inf,inf,3"})
    csv += std::string(row) + "\n";
  writeFile(dir / "in.csv", csv);
  const ProgramResult convert =
      runUnderWine(windowsBuild() / "csv2avi.exe", {(dir / "in.csv").string(), "-q"});
  ASSERT_EQ(convert.status, 0) << convert.err;

  const ProgramResult read = runUnderWine(windowsBuild() / "avi_read_back.exe",
                                          {windowsPath(dir / "in.avi"), windowsPath(dir / "raw")});
  ASSERT_EQ(read.status, 0) << read.err;
  long frames = 0, width = 0, height = 0, bits = 0;
  std::istringstream(read.out) >> frames >> width >> height >> bits;
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(width, 3 * 230 + 50);
  EXPECT_EQ(height, 280);
  EXPECT_EQ(bits, 32);

  std::string decoded, err;
  ASSERT_TRUE(decodeFrames(dir / "in.avi", &decoded, &err)) << err;
  const std::string raw = readFile(dir / "raw");
  ASSERT_EQ(raw.size(), decoded.size());
  EXPECT_TRUE(flipRows(raw, std::size_t(width) * 4, std::size_t(height)) == decoded)
      << "AVIFile's frames differ from ffmpeg's";
}

}  // namespace
