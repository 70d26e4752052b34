/*
 * Guards the order of calls on an AVI file and leaves the byte work to State. createStream and
 * setStart only record values, setFormat turns them into the header and the segment plan,
 * writeFrame appends, and close finishes the file and closes the sink. A failed header or frame
 * write is remembered in State and blocks later frames, while close still runs. Moving from a
 * writer leaves it without a state, which is why state_ is tested before use.
 */
#include "video/avi_writer.h"

#include <algorithm>

#include "video/avi_date.h"
#include "video/avi_writer_state.h"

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
  // The first segment needs a slot in the super index, so zero is raised to one.
  limits.maxSegments = std::max<std::uint32_t>(limits.maxSegments, 1);
  state_->limits = limits;
}

AviWriter::AviWriter(AviWriter&&) noexcept = default;

AviWriter& AviWriter::operator=(AviWriter&& other) noexcept {
  if (this != &other) {
    // The file held so far is finished before its state is replaced; the test above keeps a
    // self-move from closing the writer's own file.
    closeQuietly();
    state_ = std::move(other.state_);
  }
  return *this;
}

AviWriter::~AviWriter() { closeQuietly(); }

// Closing builds reason strings, which could run out of memory; nothing may escape here.
void AviWriter::closeQuietly() noexcept {
  try {
    std::string ignored;
    close(&ignored);
  } catch (...) {
  }
}

bool AviWriter::createStream(const AviStreamInfo& info, std::string* err) {
  if (!state_ || state_->closed || state_->info) {
    *err = state_ && state_->info ? "the file already has its stream" : "the file is closed";
    return false;
  }
  state_->info = info;
  return true;
}

bool AviWriter::setStart(const VideoStart& start, std::string* err) {
  if (!state_ || state_->closed || state_->header || !state_->headerFailure.empty()) {
    *err = !state_ || state_->closed ? "the file is closed"
                                     : "the start must be set before the stream format";
    return false;
  }
  state_->date = aviDateText(start).value_or("");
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
  AviHeader header = buildAviHeader(*s.info, format, s.limits.maxSegments, s.date);
  const State::Piece piece = header.bytes.span();
  if (!s.appendAtEnd(std::span(&piece, 1), err)) {
    // Kept so that setFormat and setStart are refused from now on and writeFrame can give the real
    // reason.
    s.headerFailure = *err;
    return false;
  }
  s.frameBytes = format.biSizeImage;
  s.plan = planSegments(s.limits, header.bytes.size(), s.frameBytes);
  s.moviList = header.moviList;
  // The form type follows the 'LIST' id and size, four bytes each; frame offsets count from here.
  s.chunks.moviFormType = header.moviList + 8;
  s.end = s.sink->size();
  s.counted.end = s.end;
  s.lastUpdate = State::Clock::now();
  // Stored last, because a header in State is what lets writeFrame through, and the plan above
  // still needs the size of the bytes moved here.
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
  // A wrong size is refused before anything is written and is not kept as frameFailure, so a
  // correct frame can still follow.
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
  // Set before the work, so that a second call, such as the destructor's, does nothing even when
  // finishing fails or throws.
  s.closed = true;
  State::Steps steps;
  steps.run([&](std::string* e) { return s.finish(e); });
  steps.run([&](std::string* e) { return s.sink->close(e); });
  // What a reader finds: the frames the header counts.
  s.chunks.offsets.resize(s.counted.frames);
  if (!steps.ok) *err = steps.reasons;
  return steps.ok;
}

std::uint32_t AviWriter::framesWritten() const { return state_ ? state_->framesInFile() : 0; }
