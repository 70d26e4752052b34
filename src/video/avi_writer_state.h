#pragma once
// The writer's inner state: the segment in progress, the frame chunks it holds, and what the
// header and sizes count of it since the last update. Only avi_writer*.cpp include this.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "video/avi_header.h"
#include "video/avi_index.h"
#include "video/avi_segment_plan.h"
#include "video/avi_writer.h"

struct AviWriter::State {
  using Piece = std::span<const std::uint8_t>;
  using Clock = std::chrono::steady_clock;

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

  // What the header and the segment's sizes take in of the segment in progress: the frames
  // the last update counted and the indexes it appended for them.
  struct Counted {
    std::uint32_t frames = 0;
    std::uint64_t ix00 = 0, ix00Bytes = 0;  // no 'ix00' yet while ix00Bytes is 0
    std::uint64_t idx1 = 0, idx1Bytes = 0;  // the first segment's 'idx1'
    std::uint64_t end = 0;                  // where the segment ends as its size says
  };

  std::unique_ptr<ByteSink> sink;
  AviLimits limits;
  SegmentPlan plan;
  std::optional<AviStreamInfo> info;
  std::string date;  // the 'IDIT' chunk's text; empty for none
  std::optional<AviHeader> header;  // set once the header is in the file
  std::uint32_t frameBytes = 0;
  std::string headerFailure;  // why setFormat could not write the header
  std::string frameFailure;   // why a frame could not be written; later frames are refused
  std::string updateFailure;  // why an update stopped halfway; the file stays as it left it
  bool closed = false;

  // Segment in progress: its number (its slot in the super index), its RIFF header, its
  // 'movi' LIST header, its frame chunks.
  std::uint32_t segment = 0;
  std::uint64_t segmentStart = 0;
  std::uint64_t moviList = 0;
  SegmentChunks chunks;
  Counted counted;
  std::uint64_t junkBytes = 0;     // replaced indexes in the segment
  std::uint64_t end = 0;           // where the next chunk goes: after the last whole one
  std::uint32_t framesBefore = 0;  // in the segments before this one
  std::uint32_t indexedSegments = 0;
  bool hasLegacyIndex = false;
  Clock::time_point lastUpdate;

  std::array<std::uint8_t, 8> chunkHeader{};
  std::vector<Piece> pieces;  // reused for every frame

  bool inFirstSegment() const { return segment == 0; }
  std::uint32_t framesInFile() const {
    return framesBefore + std::uint32_t(chunks.offsets.size());
  }
  bool patch32(std::uint64_t offset, std::uint32_t value, std::string* err);
  bool appendAtEnd(std::span<const Piece> parts, std::string* err);
  bool startSegment(std::string* err);
  void gatherFrame(const FrameBytes& frame);
  bool appendFrame(const FrameBytes& frame, std::string* err);
  bool finish(std::string* err);

  // avi_writer_update.cpp: bringing the header and sizes up to date with the frames.
  bool updateWhenDue(std::string* err);
  bool update(std::string* err);
  bool appendIndexes(Counted* next, std::string* err);
  bool pointHeaderAt(const Counted& next, std::string* err);
  bool indexFirstFrames(const Counted& next, std::string* err);
  bool pointSuperIndexAt(const Counted& next, std::string* err);
  bool retire(std::uint64_t chunk, std::uint64_t bytes, std::string* err);
  bool updateGivingUpFrames(std::string* err);
  bool dropFramesAfter(std::uint32_t frames, std::string* err);
};
