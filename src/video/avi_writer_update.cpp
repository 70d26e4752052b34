// Bringing the header and sizes up to date with the frames written, in an order of writes
// that keeps the file a whole AVI at every instant: the new indexes are appended after the
// frames, outside every chunk; then the segment's sizes take in the frames and indexes (the
// very first time, the frames, the first 'idx1' and the header's index flag before 'ix00');
// then the header points at the new indexes and counts the frames. A replaced index is marked
// 'JUNK' once nothing points at it any more. Each write that changes the meaning is one
// aligned 32-bit field or one 16-byte super index entry, never a byte that a counted chunk
// still needs.
#include <algorithm>

#include "video/avi_writer_state.h"

bool AviWriter::State::updateWhenDue(std::string* err) {
  const std::uint32_t frames = std::uint32_t(chunks.offsets.size());
  // A full segment gets its final indexes at once; the next frame starts the next segment.
  if (frames == plan.framesPerSegment) return update(err);
  const bool due = frames - counted.frames >= plan.updateFrames ||
                   Clock::now() - lastUpdate >= limits.updateInterval;
  // The indexes an update appends become junk at the next one; they must fit the room kept.
  const std::uint64_t replaced = counted.ix00Bytes + counted.idx1Bytes;
  const std::uint64_t appended =
      standardIndexBytes(frames) + (inFirstSegment() ? legacyIndexBytes(frames) : 0);
  if (!due || junkBytes + replaced + appended > plan.junkRoom) return true;
  return update(err);
}

bool AviWriter::State::update(std::string* err) {
  Counted next;
  if (!appendIndexes(&next, err)) return false;
  if (!pointHeaderAt(next, err)) {
    updateFailure = *err;
    return false;
  }
  lastUpdate = Clock::now();
  return true;
}

// 'ix00' for every frame of the segment, which ends 'movi'; in the first segment 'idx1' after it.
bool AviWriter::State::appendIndexes(Counted* next, std::string* err) {
  const RiffBytes ix00 = standardIndex(chunks, frameBytes);
  RiffBytes idx1 = inFirstSegment() ? legacyIndex(chunks, frameBytes) : RiffBytes{};
  // The first 'idx1' is born as 'JUNK': until 'movi' takes in the frames it lists, a reader
  // looking for an index after 'movi' must not find it. Later ones are shadowed by the
  // 'idx1' before them until then.
  if (inFirstSegment() && !hasLegacyIndex) idx1.overwrite32(0, kJunkChunkId);
  next->frames = std::uint32_t(chunks.offsets.size());
  next->ix00 = end;
  next->ix00Bytes = ix00.size();
  next->idx1 = end + ix00.size();
  next->idx1Bytes = idx1.size();
  const Piece parts[] = {ix00.span(), idx1.span()};
  if (!appendAtEnd(parts, err)) return false;
  next->end = end;
  return true;
}

bool AviWriter::State::pointHeaderAt(const Counted& next, std::string* err) {
  const Counted old = counted;
  const std::uint64_t moviEnd = next.ix00 + next.ix00Bytes;
  if (!patch32(segmentStart + 4, std::uint32_t(next.end - segmentStart - 8), err) ||
      (inFirstSegment() && !hasLegacyIndex && !indexFirstFrames(next, err)) ||
      !patch32(moviList + 4, std::uint32_t(moviEnd - moviList - 8), err) ||
      !retire(old.idx1, old.idx1Bytes, err))
    return false;
  if (!pointSuperIndexAt(next, err) || !retire(old.ix00, old.ix00Bytes, err)) return false;
  const std::uint32_t total = framesBefore + next.frames;
  if ((inFirstSegment() && !patch32(header->avihTotalFrames, next.frames, err)) ||
      !patch32(header->strhLength, total, err) || !patch32(header->dmlhTotalFrames, total, err))
    return false;
  junkBytes += old.ix00Bytes + old.idx1Bytes;
  counted = next;
  return true;
}

// The first 'idx1' comes into force while 'movi' holds the frames alone, and the header says
// there is an index before 'movi' takes in 'ix00': a reader that finds no index scans 'movi'
// for frames, and some (Wine's AVIFile) refuse the file at any other chunk there.
bool AviWriter::State::indexFirstFrames(const Counted& next, std::string* err) {
  if (!patch32(moviList + 4, std::uint32_t(next.ix00 - moviList - 8), err) ||
      !patch32(next.idx1, fourCC('i', 'd', 'x', '1'), err) ||
      !patch32(header->avihFlags, kAviFlagsWithoutIndex | kAviHasIndex, err))
    return false;
  hasLegacyIndex = true;
  return true;
}

// The segment's entry is written whole before the count of entries takes it in.
bool AviWriter::State::pointSuperIndexAt(const Counted& next, std::string* err) {
  const SuperIndexEntry entry{next.ix00, std::uint32_t(next.ix00Bytes), next.frames};
  const std::uint64_t slot = header->indxData + superIndexEntryOffset(segment);
  if (!sink->overwrite(slot, superIndexEntry(entry).span(), err)) return false;
  if (segment < indexedSegments) return true;
  if (!patch32(header->indxEntriesInUse, segment + 1, err)) return false;
  indexedSegments = segment + 1;
  return true;
}

// An index nothing points at any more becomes a chunk that readers skip.
bool AviWriter::State::retire(std::uint64_t chunk, std::uint64_t bytes, std::string* err) {
  return bytes == 0 || patch32(chunk, kJunkChunkId, err);
}

// On a full disk the last frames make room for the indexes of those before them: as many as
// the indexes need, then, if that is not enough, every frame since the last update.
bool AviWriter::State::updateGivingUpFrames(std::string* err) {
  const std::uint32_t frames = std::uint32_t(chunks.offsets.size());
  const std::uint64_t chunk = 8 + std::uint64_t(frameBytes) + frameBytes % 2;
  const std::uint64_t needed =
      standardIndexBytes(frames) + (inFirstSegment() ? legacyIndexBytes(frames) : 0);
  const std::uint32_t spare = frames - counted.frames;
  const std::uint32_t first = std::uint32_t(std::min<std::uint64_t>(spare, needed / chunk + 1));
  std::string why;
  for (std::uint32_t drop : {first, spare}) {
    if (!dropFramesAfter(frames - drop, &why)) break;
    if (chunks.offsets.size() == counted.frames || update(&why)) {
      *err += "; the last " + std::to_string(frames - chunks.offsets.size()) +
              " frames were given up to make room for the index of those before them";
      return false;
    }
  }
  *err += "; " + why;
  return false;
}

// Cuts the file back to the segment's first `frames` frames, or to the last update.
bool AviWriter::State::dropFramesAfter(std::uint32_t frames, std::string* err) {
  const std::uint64_t cut = frames == counted.frames
                                ? counted.end
                                : chunks.moviFormType + chunks.offsets[frames];
  if (!sink->truncate(cut, err)) return false;
  end = cut;
  chunks.offsets.resize(frames);
  return true;
}
