#include "convert/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <streambuf>

#include "render/platform_frame_surface.h"
#include "tests/memory_sink.h"
#include "tests/wrapped_surface.h"
#include "video/avi_output.h"

namespace {

// Hands the reader its bytes one at a time, so that it is known how far it read.
class CountedBytes final : public std::streambuf {
 public:
  explicit CountedBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  // The bytes from the start up to the furthest one handed out.
  std::size_t delivered() const { return furthest_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (next_ == bytes_.size()) return traits_type::eof();
    char* at = bytes_.data() + next_++;
    furthest_ = std::max(furthest_, next_);
    setg(at, at, at + 1);
    return traits_type::to_int_type(*at);
  }
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    const off_type current = off_type(next_) - (egptr() - gptr());
    const off_type base = dir == std::ios_base::beg   ? 0
                          : dir == std::ios_base::cur ? current
                                                      : off_type(bytes_.size());
    return seekpos(pos_type(base + off), std::ios_base::in);
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
    if (off_type(pos) < 0 || std::size_t(off_type(pos)) > bytes_.size()) return pos_type(-1);
    next_ = std::size_t(off_type(pos));
    setg(nullptr, nullptr, nullptr);
    return pos;
  }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
  std::size_t furthest_ = 0;
};

// The platform's canvas, pressing Stop when it is asked to draw `text`: while the frame that
// shows that value is drawn.
class StoppingCanvas final : public ForwardingCanvas {
 public:
  StoppingCanvas(Canvas& inner, std::u16string text, RunState& state)
      : ForwardingCanvas(inner), text_(std::move(text)), state_(state) {}
  void drawText(std::u16string_view t, const Rect& b) override {
    if (t == text_) state_.bAbort = 1;
    inner_.drawText(t, b);
  }

 private:
  std::u16string text_;
  RunState& state_;
};

// A Stop while frame k is drawn lets that frame be written in full and no further record be
// read: the row read ahead of it is the last one read.
TEST(FrameLoop, StopReadsNoRecordAfterIt) {
  const std::string header = "A\n0\n100\n0\n";
  const std::string rows[] = {"10\n", "20\n", "30\n", "40\n", "50\n", "60\n"};
  std::string csv = header;
  std::vector<std::size_t> rowEnds;
  for (const std::string& row : rows) rowEnds.push_back((csv += row).size());
  for (std::size_t k = 0; k + 2 < rowEnds.size(); ++k) {
    SCOPED_TRACE(k);
    RunState state;
    CountedBytes bytes(csv);
    std::istream in(&bytes);
    ChartReader reader(in, TextEncoding::Utf8);
    const std::u16string valueOfFrameK = std::u16string(1, u'1' + char16_t(k)) + u"0";
    const FrameSurfaceFactory stopping = [&](int width, int height, std::string* err) {
      auto inner = createPlatformFrameSurface(width, height, err);
      return std::make_unique<WrappedSurface<StoppingCanvas>>(std::move(inner), valueOfFrameK, state);
    };
    std::string err;
    auto frame = GaugeFrame::create(reader.header(), stopping, &err);
    ASSERT_TRUE(frame) << err;
    auto avi = makeAviOutput(std::make_unique<MemorySink>(),
                             {frame->width(), frame->height(), {}}, &err);
    ASSERT_TRUE(avi && avi->begin(&err)) << err;
    auto writer = FrameWriter::start(frame->width(), frame->height(), frame->rowOrder(),
                                     frame->alphaForm(), 2, &err);
    ASSERT_TRUE(writer) << err;
    writer->writeInto(*avi, state.iProgress);
    const LoopEnd end = drawFrames(reader, std::streamoff(csv.size()), {}, ChosenValues(),
                                   *frame, *writer, state);
    EXPECT_TRUE(writer->finish(&err)) << err;
    EXPECT_EQ(end, LoopEnd::Stopped);
    EXPECT_EQ(bytes.delivered(), rowEnds[k + 1]) << "no record read after the one ahead";
    EXPECT_EQ(state.iProgress, int(rowEnds[k] * 100 / csv.size())) << "frame k was written";
  }
}

}  // namespace
