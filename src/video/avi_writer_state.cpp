#include "video/avi_writer_state.h"

#include <algorithm>

bool AviWriter::State::patch32(std::uint64_t offset, std::uint32_t value, std::string* err) {
  return sink->overwrite(offset, le32(value), err);
}

bool AviWriter::State::appendBytes(const RiffBytes& bytes, std::string* err) {
  const Piece piece = bytes.span();
  return sink->append(std::span(&piece, 1), err);
}

// Drops whatever a failed append left after `size`; keeps the append's reason in `err`.
bool AviWriter::State::cutBackTo(std::uint64_t size, std::string* err) {
  if (sink->size() == size) return true;
  std::string why;
  if (sink->truncate(size, &why)) return true;
  *err += "; " + why;
  return false;
}

// Whether one more frame leaves the segment, with its indexes, within the RIFF limit.
bool AviWriter::State::frameFits() const {
  const std::uint64_t frames = chunks.offsets.size() + 1;
  const std::uint64_t chunk = 8 + std::uint64_t(frameBytes) + frameBytes % 2;
  std::uint64_t bytes = framesEnd - segmentStart + chunk + standardIndexBytes(frames);
  if (inFirstSegment()) bytes += legacyIndexBytes(frames);
  return bytes <= limits.riffBytes;
}

bool AviWriter::State::appendStandardIndex(std::string* err) {
  const RiffBytes index = standardIndex(chunks, frameBytes);
  const std::uint64_t at = sink->size();
  if (!appendBytes(index, err)) {
    cutBackTo(at, err);
    return false;
  }
  superIndex.push_back({at, std::uint32_t(index.size()), std::uint32_t(chunks.offsets.size())});
  return true;
}

bool AviWriter::State::appendLegacyIndex(std::string* err) {
  const std::uint64_t at = sink->size();
  if (appendBytes(legacyIndex(chunks, frameBytes), err)) return true;
  cutBackTo(at, err);
  return false;
}

// Ends the segment in progress: its 'ix00' at the end of 'movi', then for the first segment
// 'idx1' after 'movi', then the sizes of 'movi' and 'RIFF'. Whatever cannot be appended is
// left out, and the sizes then cover the frames alone, which readers can still scan.
bool AviWriter::State::finishSegment(std::string* err) {
  segmentFinished = true;
  Steps steps;
  const bool clean = steps.run(
      [&](std::string* e) { return sink->size() == framesEnd || sink->truncate(framesEnd, e); });
  if (clean && !chunks.offsets.empty())
    steps.run([&](std::string* e) { return appendStandardIndex(e); });
  const std::uint64_t moviEnd = clean ? sink->size() : framesEnd;
  steps.run([&](std::string* e) {
    return patch32(moviList + 4, std::uint32_t(moviEnd - moviList - 8), e);
  });
  std::uint64_t segmentEnd = moviEnd;
  if (inFirstSegment()) {
    firstSegmentFrames = std::uint32_t(chunks.offsets.size());
    hasLegacyIndex = clean && steps.run([&](std::string* e) { return appendLegacyIndex(e); });
    if (hasLegacyIndex) segmentEnd = sink->size();
  }
  steps.run([&](std::string* e) {
    return patch32(segmentStart + 4, std::uint32_t(segmentEnd - segmentStart - 8), e);
  });
  if (!steps.ok) *err = steps.reasons;
  return steps.ok;
}

bool AviWriter::State::startSegment(std::string* err) {
  const std::uint64_t start = sink->size();
  if (!appendBytes(extensionSegmentStart(), err)) {
    cutBackTo(start, err);
    return false;
  }
  segmentStart = start;
  moviList = start + kSegmentMoviListOffset;
  chunks = SegmentChunks{moviList + 8, {}};
  framesEnd = sink->size();
  segmentFinished = false;
  return true;
}

bool AviWriter::State::nextSegment(std::string* err) {
  // The segment in progress takes one slot of the super index, the next one another.
  if (superIndex.size() + 2 > limits.maxSegments) {
    *err = "the file has reached the most RIFF segments its index has room for (" +
           std::to_string(limits.maxSegments) + ")";
    return false;
  }
  return finishSegment(err) && startSegment(err);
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
  if (!frameFits() && !chunks.offsets.empty() && !nextSegment(err)) return false;
  gatherFrame(frame);
  if (!sink->append(pieces, err)) {
    cutBackTo(framesEnd, err);
    return false;
  }
  chunks.offsets.push_back(std::uint32_t(framesEnd - chunks.moviFormType));
  framesEnd = sink->size();
  ++totalFrames;
  return true;
}

// Counts and the super index, in place: overwriting needs no new space on a full disk.
bool AviWriter::State::patchHeader(std::string* err) {
  Steps steps;
  steps.run([&](std::string* e) {
    return patch32(header->avihFlags, hasLegacyIndex ? kAviHasIndex : 0, e);
  });
  steps.run(
      [&](std::string* e) { return patch32(header->avihTotalFrames, firstSegmentFrames, e); });
  steps.run([&](std::string* e) { return patch32(header->strhLength, totalFrames, e); });
  steps.run([&](std::string* e) { return patch32(header->dmlhTotalFrames, totalFrames, e); });
  steps.run([&](std::string* e) {
    return sink->overwrite(header->indxData, superIndexData(superIndex, limits.maxSegments).span(),
                           e);
  });
  if (!steps.ok) *err = steps.reasons;
  return steps.ok;
}

bool AviWriter::State::finish(std::string* err) {
  if (!header) {
    *err = headerFailure.empty() ? "no stream format was set, so the file has no header"
                                 : "the file header was not written: " + headerFailure;
    return false;
  }
  Steps steps;
  if (!segmentFinished) steps.run([&](std::string* e) { return finishSegment(e); });
  steps.run([&](std::string* e) { return patchHeader(e); });
  if (!steps.ok) *err = steps.reasons;
  return steps.ok;
}
