#include "video/avi_writer_state.h"

#include <algorithm>

bool AviWriter::State::patch32(std::uint64_t offset, std::uint32_t value, std::string* err) {
  return sink->overwrite(offset, le32(value), err);
}

// Appends after the last whole chunk. What a failed append left is cut off again, so that the
// next chunk still follows the last whole one; when even that fails, the bytes stay outside
// every chunk and `end` still says where the next one goes.
bool AviWriter::State::appendAtEnd(std::span<const Piece> parts, std::string* err) {
  if (sink->size() != end && !sink->truncate(end, err)) return false;
  if (sink->append(parts, err)) {
    end = sink->size();
    return true;
  }
  std::string why;
  if (sink->size() != end && !sink->truncate(end, &why)) *err += "; " + why;
  return false;
}

// 'RIFF' 'AVIX' { LIST 'movi' { — after the segment before it has its final indexes. Its
// sizes say empty until its first update.
bool AviWriter::State::startSegment(std::string* err) {
  if (segment + 1 >= limits.maxSegments) {
    *err = "the file has reached the most RIFF segments its index has room for (" +
           std::to_string(limits.maxSegments) + ")";
    return false;
  }
  const std::uint64_t start = end;
  const RiffBytes bytes = extensionSegmentStart();
  const Piece piece = bytes.span();
  if (!appendAtEnd(std::span(&piece, 1), err)) return false;
  framesBefore += std::uint32_t(chunks.offsets.size());
  ++segment;
  segmentStart = start;
  moviList = start + kSegmentMoviListOffset;
  chunks = SegmentChunks{moviList + 8, {}};
  counted = Counted{};
  counted.end = end;
  junkBytes = 0;
  return true;
}

// The frame goes out from the caller's memory: chunk header, rows bottom-up, pad byte.
void AviWriter::State::gatherFrame(const FrameBytes& frame) {
  const std::vector<std::uint8_t> size = le32(frameBytes);
  const std::vector<std::uint8_t> id = le32(kFrameChunkId);
  std::copy(id.begin(), id.end(), chunkHeader.begin());
  std::copy(size.begin(), size.end(), chunkHeader.begin() + 4);
  pieces.clear();
  pieces.push_back(chunkHeader);
  if (frame.order == RowOrder::BottomUp) {
    pieces.push_back(Piece(frame.data, frame.size()));
  } else {
    for (int row = frame.rows - 1; row >= 0; --row)
      pieces.push_back(Piece(frame.data + std::size_t(row) * frame.rowBytes, frame.rowBytes));
  }
  static constexpr std::uint8_t kPad = 0;
  if (frameBytes % 2) pieces.push_back(Piece(&kPad, 1));
}

bool AviWriter::State::appendFrame(const FrameBytes& frame, std::string* err) {
  if (chunks.offsets.size() == plan.framesPerSegment && !startSegment(err)) return false;
  gatherFrame(frame);
  const std::uint64_t at = end;
  if (!appendAtEnd(pieces, err)) return false;
  chunks.offsets.push_back(std::uint32_t(at - chunks.moviFormType));
  if (updateWhenDue(err)) return true;
  // The write failed, so the frame goes with the update that could not take it in; an update
  // that stopped halfway may already count it, and the file then keeps what it counts.
  std::string why;
  if (updateFailure.empty() && !dropFramesAfter(std::uint32_t(chunks.offsets.size() - 1), &why))
    *err += "; " + why;
  return false;
}

// The last update, for the frames written since the one before. A file whose update stopped
// halfway, or whose frames cannot be followed by an index, keeps what its header counts.
bool AviWriter::State::finish(std::string* err) {
  if (!header) {
    *err = headerFailure.empty() ? "no stream format was set, so the file has no header"
                                 : "the file header was not written: " + headerFailure;
    return false;
  }
  if (!updateFailure.empty()) {
    *err = "the file keeps the frames its header counted before an update failed: " +
           updateFailure;
    return false;
  }
  if (counted.frames == chunks.offsets.size()) return true;
  return update(err) || updateGivingUpFrames(err);
}
