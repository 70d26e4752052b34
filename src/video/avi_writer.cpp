#include "video/avi_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "video/avi_header.h"
#include "video/avi_index.h"

namespace {

using Piece = std::span<const std::uint8_t>;

}  // namespace

struct AviWriter::State {
  std::unique_ptr<ByteSink> sink;
  AviLimits limits;
  std::optional<AviStreamInfo> info;
  std::optional<AviHeader> header;  // set once the header is in the file
  std::uint32_t frameBytes = 0;
  std::string headerFailure;  // why setFormat could not write the header
  std::string frameFailure;   // why a frame could not be written; later frames are refused
  bool closed = false;

  // Segment in progress: its RIFF header, its 'movi' LIST header, its frame chunks.
  std::uint64_t segmentStart = 0;
  std::uint64_t moviList = 0;
  SegmentChunks chunks;
  bool segmentFinished = false;
  std::uint64_t framesEnd = 0;  // end of the last whole frame chunk
  std::uint32_t totalFrames = 0;
  std::uint32_t firstSegmentFrames = 0;
  bool hasLegacyIndex = false;
  std::vector<SuperIndexEntry> superIndex;

  std::array<std::uint8_t, 8> chunkHeader{};
  std::vector<Piece> pieces;  // reused for every frame

  bool inFirstSegment() const { return segmentStart == 0; }
  bool patch32(std::uint64_t offset, std::uint32_t value, std::string* err);
  bool appendBytes(const RiffBytes& bytes, std::string* err);
  bool cutBackTo(std::uint64_t size, std::string* err);
  bool frameFits() const;
  bool appendStandardIndex(std::string* err);
  bool appendLegacyIndex(std::string* err);
  bool finishSegment(std::string* err);
  bool startSegment(std::string* err);
  bool nextSegment(std::string* err);
  void gatherFrame(const FrameBytes& frame);
  bool appendFrame(const FrameBytes& frame, std::string* err);
  bool patchHeader(std::string* err);
  bool finish(std::string* err);
};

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

namespace {

// Runs one step of a close; a failed step adds its reason and the next steps still run.
struct Steps {
  bool ok = true;
  std::string reasons;
  template <typename F>
  bool run(F&& step) {
    std::string why;
    if (step(&why)) return true;
    reasons += (reasons.empty() ? "" : "; ") + why;
    ok = false;
    return false;
  }
};

}  // namespace

// Ends the segment in progress: its 'ix00' at the end of 'movi', then for the first segment
// 'idx1' after 'movi', then the sizes of 'movi' and 'RIFF'. Whatever cannot be appended is
// left out, and the sizes then cover the frames alone, which readers can still scan.
bool AviWriter::State::finishSegment(std::string* err) {
  segmentFinished = true;
  Steps steps;
  const bool clean =
      steps.run([&](std::string* e) { return sink->size() == framesEnd || sink->truncate(framesEnd, e); });
  if (clean && !chunks.offsets.empty())
    steps.run([&](std::string* e) { return appendStandardIndex(e); });
  const std::uint64_t moviEnd = clean ? sink->size() : framesEnd;
  steps.run([&](std::string* e) { return patch32(moviList + 4, std::uint32_t(moviEnd - moviList - 8), e); });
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
  steps.run([&](std::string* e) { return patch32(header->avihFlags, hasLegacyIndex ? kAviHasIndex : 0, e); });
  steps.run([&](std::string* e) { return patch32(header->avihTotalFrames, firstSegmentFrames, e); });
  steps.run([&](std::string* e) { return patch32(header->strhLength, totalFrames, e); });
  steps.run([&](std::string* e) { return patch32(header->dmlhTotalFrames, totalFrames, e); });
  steps.run([&](std::string* e) {
    return sink->overwrite(header->indxData, superIndexData(superIndex, limits.maxSegments).span(), e);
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

std::optional<AviWriter> AviWriter::open(const std::filesystem::path& path, std::string* err,
                                         AviLimits limits) {
  std::unique_ptr<ByteSink> sink = createFileSink(path, err);
  if (!sink) return std::nullopt;
  return AviWriter(std::move(sink), limits);
}

AviWriter::AviWriter(std::unique_ptr<ByteSink> sink, AviLimits limits)
    : state_(std::make_unique<State>()) {
  state_->sink = std::move(sink);
  // Sizes and offsets within a segment are 32-bit fields.
  limits.riffBytes = std::min<std::uint64_t>(limits.riffBytes, 0xFFFFFFFFu);
  limits.maxSegments = std::max<std::uint32_t>(limits.maxSegments, 1);
  state_->limits = limits;
}

AviWriter::AviWriter(AviWriter&&) noexcept = default;

AviWriter& AviWriter::operator=(AviWriter&& other) noexcept {
  if (this != &other) {
    std::string ignored;
    close(&ignored);
    state_ = std::move(other.state_);
  }
  return *this;
}

AviWriter::~AviWriter() {
  std::string ignored;
  close(&ignored);
}

bool AviWriter::createStream(const AviStreamInfo& info, std::string* err) {
  if (!state_ || state_->closed || state_->info) {
    *err = state_ && state_->info ? "the file already has its stream" : "the file is closed";
    return false;
  }
  state_->info = info;
  return true;
}

bool AviWriter::setFormat(const BitmapInfoHeader& format, std::string* err) {
  if (!state_ || state_->closed || !state_->info || state_->header ||
      !state_->headerFailure.empty()) {
    *err = !state_ || state_->closed ? "the file is closed"
           : !state_->info           ? "the stream must be created before its format"
                                     : "the stream format is already set";
    return false;
  }
  State& s = *state_;
  AviHeader header = buildAviHeader(*s.info, format, s.limits.maxSegments);
  if (!s.appendBytes(header.bytes, err)) {
    s.headerFailure = *err;
    s.cutBackTo(0, err);
    return false;
  }
  s.frameBytes = format.biSizeImage;
  s.moviList = header.moviList;
  s.chunks.moviFormType = header.moviList + 8;
  s.framesEnd = s.sink->size();
  s.header = std::move(header);
  return true;
}

bool AviWriter::writeFrame(const FrameBytes& frame, std::string* err) {
  if (!state_ || state_->closed || !state_->header) {
    *err = !state_ || state_->closed ? "the file is closed"
           : state_->headerFailure.empty()
               ? "the stream format must be set before frames"
               : "the file header was not written: " + state_->headerFailure;
    return false;
  }
  State& s = *state_;
  if (!s.frameFailure.empty()) {
    *err = "an earlier frame could not be written: " + s.frameFailure;
    return false;
  }
  if (!frame.data || frame.size() != s.frameBytes) {
    *err = "a frame must hold " + std::to_string(s.frameBytes) + " bytes, not " +
           std::to_string(frame.size());
    return false;
  }
  if (s.appendFrame(frame, err)) return true;
  s.frameFailure = *err;
  return false;
}

bool AviWriter::close(std::string* err) {
  if (!state_ || state_->closed) return true;
  State& s = *state_;
  s.closed = true;
  Steps steps;
  steps.run([&](std::string* e) { return s.finish(e); });
  steps.run([&](std::string* e) { return s.sink->close(e); });
  if (!steps.ok) *err = steps.reasons;
  return steps.ok;
}

std::uint32_t AviWriter::framesWritten() const { return state_ ? state_->totalFrames : 0; }
