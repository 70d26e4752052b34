/*
 * Records an AviWriter's run through a RecordingSink and replays its writes one by one into a byte
 * vector. Applying the first n recorded writes in order to an empty vector gives the file as it
 * stood after write n.
 */
#include "tests/recorded_writing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/frame_patterns.h"

// Applies one write, or, with `part` below 1, the first part of an append, as a process
// killed in the middle of it leaves the file.
void apply(const RecordingSink::Write& w, std::vector<std::uint8_t>& file, double part) {
  switch (w.kind) {
    case RecordingSink::Write::Append:
      // The fraction rounds down to whole bytes: 10 bytes at 0.25 add 2. The other kinds ignore
      // it.
      file.insert(file.end(), w.bytes.begin(),
                  w.bytes.begin() + std::ptrdiff_t(double(w.bytes.size()) * part));
      break;
    case RecordingSink::Write::Overwrite:
      // The range must already lie within the file, as copying does not grow it.
      std::copy(w.bytes.begin(), w.bytes.end(), file.begin() + std::ptrdiff_t(w.offset));
      break;
    case RecordingSink::Write::Truncate:
      file.resize(w.offset);
      break;
  }
}

Recorded recordWriting(int side, int frames, AviLimits limits) {
  auto sink = std::make_unique<RecordingSink>();
  // The shared handle is taken before the writer takes over the sink.
  Recorded r{sink->writes(), {}, {}};
  AviWriter writer(std::move(sink), limits);
  std::string err;
  EXPECT_TRUE(writer.createStream(makeStreamInfo(side, side), &err)) << err;
  EXPECT_TRUE(writer.setFormat(makeBitmapInfoHeader(side, side), &err)) << err;
  for (int i = 0; i < frames; ++i) {
    const auto pixels = patternFrame(side, side, i);
    EXPECT_TRUE(writer.writeFrame(frameOf(pixels, side, side, RowOrder::TopDown), &err)) << err;
    r.frames.push_back(reversedRows(pixels, side, side));
    // Writes made by close come after the last count.
    r.writesAfterFrame.push_back(r.writes->size());
  }
  EXPECT_TRUE(writer.close(&err)) << err;
  return r;
}

