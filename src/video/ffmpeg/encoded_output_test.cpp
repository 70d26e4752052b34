// The encoded formats, read back by ffprobe and decoded by ffmpeg as an editor would.
#include "video/encoded_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "base/straight_alpha.h"
#include "tests/encoded_formats.h"
#include "tests/file_size_limit.h"
#include "tests/frame_patterns.h"
#include "tests/media_probe.h"
#include "tests/memory_sink.h"
#include "tests/temp_files.h"
#include "tests/test_names.h"

namespace {

// Odd on both sides: 4:2:0 chroma covers the last column and row by halves.
constexpr int kWidth = 67;
constexpr int kHeight = 41;
// ProRes has its faster encoder for even widths (the gauges' frames), the other for odd ones.
constexpr int kWidths[] = {kWidth, kWidth + 1};
constexpr int kFrames = 4;
constexpr FrameRate kNtsc{30000, 1001};
constexpr int kBlock = 16;

using Pixels = std::vector<std::uint8_t>;

std::uint8_t premultiplied(int colour, int alpha) {
  return std::uint8_t((colour * alpha + 127) / 255);
}

// Blocks of flat straight colours (opaque, partly and fully transparent) that move on from
// frame to frame, and one corner of noise where every byte differs from its neighbours.
Pixels premultipliedFrame(int number, int width = kWidth) {
  static constexpr std::array<std::array<int, 4>, 7> kColours{{
      {230, 20, 40, 255}, {30, 200, 90, 255}, {40, 60, 220, 128}, {250, 160, 20, 64},
      {0, 0, 0, 0}, {240, 240, 240, 200}, {10, 10, 10, 255}}};
  const Pixels noise = patternFrame(width, kHeight, number);
  Pixels bgra(std::size_t(4) * width * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 4 * (std::size_t(y) * width + x);
      const bool noisy = x >= 3 * kBlock && y >= 2 * kBlock;
      const auto& c = kColours[(x / kBlock + 4 * (y / kBlock) + number) % kColours.size()];
      const int alpha = noisy ? noise[at + 3] : c[3];
      for (int i = 0; i < 3; ++i)
        bgra[at + i] = premultiplied(noisy ? noise[at + i] : c[2 - i], alpha);
      bgra[at + 3] = std::uint8_t(alpha);
    }
  return bgra;
}

Pixels straightOf(const Pixels& premultipliedBgra) {
  Pixels straight(premultipliedBgra.size());
  straightPixels(premultipliedBgra.data(), straight.data(), straight.size() / 4);
  return straight;
}

std::unique_ptr<VideoOutput> outputOf(VideoFormat format, std::unique_ptr<ByteSink> sink,
                                      const VideoShape& shape, std::string* err) {
  const std::optional<VideoOutputFactory> factory = encodedOutput(format);
  if (!factory) {
    *err = "this build has no output for the format";
    return nullptr;
  }
  return (*factory)(std::move(sink), shape, err);
}

// Frame n, every other one with its rows stored bottom row first.
bool writeFrame(VideoOutput& output, int n, int width, std::string* err) {
  const Pixels topDown = premultipliedFrame(n, width);
  const RowOrder order = n % 2 ? RowOrder::BottomUp : RowOrder::TopDown;
  const Pixels stored = n % 2 ? reversedRows(topDown, width, kHeight) : topDown;
  return output.writeFrame(frameOf(stored, width, kHeight, order), err);
}

bool writeFrames(VideoOutput& output, int width, std::string* err) {
  for (int n = 0; n < kFrames; ++n)
    if (!writeFrame(output, n, width, err)) return false;
  return true;
}

bool writeVideo(VideoFormat format, const std::filesystem::path& path, int width,
                std::string* err) {
  std::unique_ptr<ByteSink> sink = createFileSink(path, err);
  if (!sink) return false;
  auto output = outputOf(format, std::move(sink), {width, kHeight, kNtsc}, err);
  return output && output->begin(err) && writeFrames(*output, width, err) && output->close(err);
}

class EncodedOutput : public testing::TestWithParam<FormatCase> {};

void expectReadBackAsWritten(const FormatCase& c, int width) {
  TempDir dir;
  const auto path = dir / ("video" + std::string(formatExtension(c.format)));
  std::string err;
  ASSERT_TRUE(writeVideo(c.format, path, width, &err)) << err;

  VideoProbe probe;
  ASSERT_TRUE(probeVideo(path, &probe, &err)) << err;
  EXPECT_EQ(probe.streams, 1);
  EXPECT_EQ(probe.codec, c.codec);
  EXPECT_EQ(probe.width, width);
  EXPECT_EQ(probe.height, kHeight);
  EXPECT_EQ(probe.frameRate, "30000/1001");
  EXPECT_EQ(probe.frames, kFrames);

  std::map<std::string, std::string> entries;
  ASSERT_TRUE(probeEntries(path,
                           "stream=pix_fmt,avg_frame_rate,profile,color_space,color_range,"
                           "color_primaries,color_transfer:stream_tags=alpha_mode",
                           &entries, &err)) << err;
  EXPECT_EQ(entries[c.alphaKey], c.alphaValue);
  EXPECT_EQ(entries["avg_frame_rate"], "30000/1001");
  if (*c.profile) {
    EXPECT_EQ(entries["profile"], c.profile);
  }
  if (c.bt709) {
    EXPECT_EQ(entries["color_space"], "bt709");
    EXPECT_EQ(entries["color_primaries"], "bt709");
    EXPECT_EQ(entries["color_transfer"], "bt709");
    EXPECT_EQ(entries["color_range"], "tv");
  }
}

void expectDecodedStraight(const FormatCase& c, int width) {
  TempDir dir;
  const auto path = dir / ("video" + std::string(formatExtension(c.format)));
  std::string err;
  ASSERT_TRUE(writeVideo(c.format, path, width, &err)) << err;
  std::string decoded;
  ASSERT_TRUE(decodeFrames(path, &decoded, &err, c.decoder)) << err;
  const std::size_t frameBytes = std::size_t(4) * width * kHeight;
  ASSERT_EQ(decoded.size(), kFrames * frameBytes);

  for (int n = 0; n < kFrames; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const Pixels source = premultipliedFrame(n, width);
    const Pixels expected = straightOf(source);
    const Pixels got(decoded.begin() + std::ptrdiff_t(n * frameBytes),
                     decoded.begin() + std::ptrdiff_t((n + 1) * frameBytes));
    if (c.tolerance == 0) {
      EXPECT_TRUE(got == expected) << "a lossless format changed the pixels";
      continue;
    }
    int checked = 0;
    const int largest = largestFlatDifference(source, got, expected, width, kHeight, &checked);
    EXPECT_GT(checked, 0);
    EXPECT_LE(largest, c.tolerance);
  }
}

TEST_P(EncodedOutput, StreamReadsBackAsWritten) {
  for (const int width : kWidths) {
    SCOPED_TRACE(std::to_string(width) + " pixels wide");
    expectReadBackAsWritten(GetParam(), width);
  }
}

TEST_P(EncodedOutput, DecodesToTheStraightFrames) {
  for (const int width : kWidths) {
    SCOPED_TRACE(std::to_string(width) + " pixels wide");
    expectDecodedStraight(GetParam(), width);
  }
}

// No room at all: the header's write fails with the sink's reason, frames are refused, and
// the sink is closed all the same.
TEST_P(EncodedOutput, FullSinkAtTheHeaderGivesItsReason) {
  auto owned = std::make_unique<MemorySink>(0);
  MemorySink* sink = owned.get();
  std::string err;
  auto output = outputOf(GetParam().format, std::move(owned), {kWidth, kHeight, kNtsc}, &err);
  ASSERT_TRUE(output) << err;
  EXPECT_FALSE(output->begin(&err));
  EXPECT_NE(err.find("memory sink: no space left"), std::string::npos) << err;
  const Pixels frame = premultipliedFrame(0);
  err.clear();
  EXPECT_FALSE(output->writeFrame(frameOf(frame, kWidth, kHeight, RowOrder::TopDown), &err));
  EXPECT_NE(err.find("header was not written: memory sink"), std::string::npos) << err;
  err.clear();
  EXPECT_FALSE(output->close(&err));
  EXPECT_NE(err.find("memory sink: no space left"), std::string::npos) << err;
  EXPECT_TRUE(sink->closed());
  EXPECT_TRUE(output->close(&err));
}

// The sink fills after two frames. An encoder that holds frames back (VP9 looks ahead) meets
// the full sink only at close; either way the sink's reason comes back once the bytes reach
// it, later frames are refused, and the sink is closed.
TEST_P(EncodedOutput, FullSinkMidWayGivesItsReason) {
  auto owned = std::make_unique<MemorySink>();
  MemorySink* sink = owned.get();
  std::string err;
  auto output = outputOf(GetParam().format, std::move(owned), {kWidth, kHeight, kNtsc}, &err);
  ASSERT_TRUE(output && output->begin(&err)) << err;
  std::vector<Pixels> frames;
  for (int n = 0; n < kFrames; ++n) frames.push_back(premultipliedFrame(n));
  for (int n = 0; n < 2; ++n)
    ASSERT_TRUE(output->writeFrame(frameOf(frames[n], kWidth, kHeight, RowOrder::TopDown), &err))
        << err;
  sink->setCapacity(sink->size());
  bool refused = false;
  for (int n = 2; n < kFrames && !refused; ++n)
    refused = !output->writeFrame(frameOf(frames[n], kWidth, kHeight, RowOrder::TopDown), &err);
  if (refused) {
    EXPECT_NE(err.find("memory sink: no space left"), std::string::npos) << err;
    EXPECT_FALSE(output->writeFrame(frameOf(frames[0], kWidth, kHeight, RowOrder::TopDown), &err));
    EXPECT_NE(err.find("an earlier frame could not be written: memory sink"), std::string::npos)
        << err;
  }
  err.clear();
  EXPECT_FALSE(output->close(&err));
  EXPECT_NE(err.find("memory sink: no space left"), std::string::npos) << err;
  EXPECT_TRUE(sink->closed());
  EXPECT_TRUE(output->close(&err));
}

// A frame far wider than any of these containers or encoders takes is refused with its size;
// a frame of no pixels is refused before FFmpeg sees it.
TEST_P(EncodedOutput, SizeTheFormatCannotTakeIsReported) {
  for (const VideoShape shape : {VideoShape{70000, 2, kNtsc}, VideoShape{0, 10, kNtsc}}) {
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    SCOPED_TRACE(size);
    auto owned = std::make_unique<MemorySink>();
    MemorySink* sink = owned.get();
    std::string err;
    auto output = outputOf(GetParam().format, std::move(owned), shape, &err);
    if (output) {  // else the sink went with the refusal
      EXPECT_FALSE(output->begin(&err));
      std::string closing;
      EXPECT_FALSE(output->close(&closing));
      EXPECT_TRUE(sink->closed());
    }
    EXPECT_NE(err.find(size), std::string::npos) << err;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EncodedOutput, testing::ValuesIn(kEncodedFormats),
                         [](const auto& info) { return testNameOf(info.param.name); });

class EachFrameAlone : public testing::TestWithParam<FormatCase> {};

std::vector<FormatCase> formatsOfFramesAlone() {
  std::vector<FormatCase> formats;
  for (const FormatCase& c : kEncodedFormats)
    if (c.eachFrameAlone) formats.push_back(c);
  return formats;
}

// A disk that fills amid a frame's bytes is seen by the write of a frame that handed those
// bytes to it, not by a later one or the close: nothing holds them back past the cut that
// the output makes after each second of video (every frame, where the muxer holds none
// back). (FFmpeg's own buffer of the output would hold a megabyte.) The encoder gives a
// frame's bytes once it is encoded: at once, or, where it encodes frames on threads of its
// own, while the next frames go in, so the test writes frames until the write fails. Where
// each frame's bytes lie, ffprobe reads from the whole video.
TEST_P(EachFrameAlone, FullSinkIsSeenByTheWriteThatFilledIt) {
  const FormatCase& c = GetParam();
  TempDir dir;
  const auto path = dir / ("video" + std::string(formatExtension(c.format)));
  std::string err;
  ASSERT_TRUE(writeVideo(c.format, path, kWidth, &err)) << err;
  std::vector<PacketPlace> packets;
  ASSERT_TRUE(probePackets(path, &packets, &err)) << err;
  ASSERT_EQ(packets.size(), std::size_t(kFrames));

  constexpr int kMostFrames = 100;  // more than FFmpeg gives an encoder threads
  for (int n = 0; n < kFrames; ++n) {
    SCOPED_TRACE("the sink fills amid frame " + std::to_string(n));
    auto owned = std::make_unique<MemorySink>(packets[n].offset + packets[n].size / 2);
    MemorySink* sink = owned.get();
    auto output = outputOf(c.format, std::move(owned), {kWidth, kHeight, kNtsc}, &err);
    ASSERT_TRUE(output && output->begin(&err)) << err;
    int k = 0;
    while (k < kMostFrames && writeFrame(*output, k, kWidth, &err)) {
      ASSERT_FALSE(sink->full()) << "frame " << k << " filled the sink and was written";
      ++k;
    }
    ASSERT_LT(k, kMostFrames) << "no write of a frame met the full sink";
    EXPECT_TRUE(sink->full()) << "frame " << k << ": " << err;
    EXPECT_GE(k, n);
    EXPECT_NE(err.find("memory sink: no space left"), std::string::npos) << err;
    EXPECT_FALSE(output->close(&err));
    EXPECT_TRUE(sink->closed());
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EachFrameAlone, testing::ValuesIn(formatsOfFramesAlone()),
                         [](const auto& info) { return testNameOf(info.param.name); });

TEST(EncodedOutputFormats, OurOwnAviIsNoEncodedFormat) {
  EXPECT_FALSE(encodedOutput(VideoFormat::Avi));
}

// A real file on a disk that fills: the reason is the system's, with the file's path.
TEST(EncodedOutputFile, FullDiskGivesThePathAndTheSystemsWords) {
  TempDir dir;
  const auto path = dir / "full.mov";
  std::string err;
  bool ok = false;
  {
    FileSizeLimit limit(2000);
    std::unique_ptr<ByteSink> sink = createFileSink(path, &err);
    ASSERT_TRUE(sink) << err;
    auto output = outputOf(VideoFormat::Png, std::move(sink), {kWidth, kHeight, kNtsc}, &err);
    ASSERT_TRUE(output && output->begin(&err)) << err;
    ok = writeFrames(*output, kWidth, &err);
    std::string closing;
    ok = output->close(&closing) && ok;
    if (err.empty()) err = closing;
  }
  EXPECT_FALSE(ok);
  EXPECT_NE(err.find(path.string()), std::string::npos) << err;
  EXPECT_NE(err.find("File too large"), std::string::npos) << err;
}

}  // namespace
