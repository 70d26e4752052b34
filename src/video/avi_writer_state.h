#pragma once
// The writer's inner state: the segment in progress, the frame chunks it holds and the
// indexes built from them. Only avi_writer*.cpp include this.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "video/avi_header.h"
#include "video/avi_index.h"
#include "video/avi_writer.h"

struct AviWriter::State {
  using Piece = std::span<const std::uint8_t>;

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
