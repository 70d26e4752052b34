/*
 * Reads an AVI through readAviContents, then compares what its header and indexes claim with the
 * frame chunks found by scanning. The checks run in a fixed order, frame sizes, counts, idx1 and
 * then the ix00 indexes, and the first failure stops them and leaves its reason in `err`. The
 * scanned list is the reference for the counts and indexes. Frame counts per segment, derived from
 * it, tell which frames belong to the first RIFF and where whole segments end.
 */
#include "avi_consistency.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint32_t kAviHasIndex = 0x10;

bool fail(std::string* err, std::string why) {
  *err = std::move(why);
  return false;
}

// Throws std::out_of_range past the end. The offsets used on strf, 4, 8 and 20, fit in the 40
// bytes readAviContents insists on.
std::uint32_t le32In(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(bytes.at(at)) | std::uint32_t(bytes.at(at + 1)) << 8 |
         std::uint32_t(bytes.at(at + 2)) << 16 | std::uint32_t(bytes.at(at + 3)) << 24;
}

// How many of the scanned frames lie in each RIFF segment, in file order.
std::vector<std::size_t> framesPerSegment(const AviContents& p) {
  std::vector<std::size_t> counts;
  for (const RiffChunk& segment : p.top) {
    // The size leaves out the segment's own eight header bytes: one at offset 0 with size 1000
    // ends at 1008, exclusive.
    const std::uint64_t end = segment.offset + 8 + segment.size;
    counts.push_back(std::size_t(std::count_if(p.scanned.begin(), p.scanned.end(),
                                               [&](std::uint64_t at) {
                                                 return at > segment.offset && at < end;
                                               })));
  }
  return counts;
}

// Whether `listed` names the first `count` scanned frames, in order.
bool listsFirstFrames(const std::vector<std::uint64_t>& listed,
                      const std::vector<std::uint64_t>& scanned, std::size_t count) {
  return listed.size() == count && count <= scanned.size() &&
         std::equal(listed.begin(), listed.end(), scanned.begin());
}

bool checkFrameChunks(const AviContents& p, std::string* err) {
  const std::uint32_t frameBytes = frameBytesOf(p);
  for (std::size_t i = 0; i < p.sizes.size(); ++i)
    if (p.sizes[i] != frameBytes)
      return fail(err, "frame chunk " + std::to_string(i) + " holds " +
                           std::to_string(p.sizes[i]) + " bytes, the format says " +
                           std::to_string(frameBytes));
  if (p.avihWidth != le32In(p.strf, 4) || p.avihHeight != le32In(p.strf, 8))
    return fail(err, "avih and strf give different frame sizes");
  return true;
}

bool checkCounts(const AviContents& p, const std::vector<std::size_t>& perSegment,
                 std::string* err) {
  const std::size_t total = p.scanned.size();
  if (p.strhLength != total || p.dmlhTotalFrames != total)
    return fail(err, "strh counts " + std::to_string(p.strhLength) + " frames, dmlh " +
                         std::to_string(p.dmlhTotalFrames) + ", the file holds " +
                         std::to_string(total));
  // front() is valid because readAviContents refuses a file without a first RIFF.
  if (p.avihTotalFrames != perSegment.front())
    return fail(err, "avih counts " + std::to_string(p.avihTotalFrames) +
                         " frames, the first RIFF holds " + std::to_string(perSegment.front()));
  return true;
}

bool checkLegacyIndex(const AviContents& p, std::size_t firstRiffFrames, bool complete,
                      std::string* err) {
  const bool present = p.top.front().find("idx1") != nullptr;
  // An incomplete file may lack idx1, but one that is there must still match the flag and list
  // exactly the first RIFF's frames.
  if (complete && !present) return fail(err, "a complete file lacks idx1");
  if (present != ((p.avihFlags & kAviHasIndex) != 0))
    return fail(err, "avih's index flag does not say whether idx1 is there");
  if (present && !listsFirstFrames(p.viaIdx1, p.scanned, firstRiffFrames))
    return fail(err, "idx1 lists " + std::to_string(p.viaIdx1.size()) +
                         " frames, not the first RIFF's " + std::to_string(firstRiffFrames));
  return true;
}

bool checkOpenDmlIndex(const AviContents& p, const std::vector<std::size_t>& perSegment,
                       bool complete, std::string* err) {
  // The frames of the first k segments, for every k.
  std::vector<std::size_t> wholeSegments{0};
  // Running sums: segments of 3 and 2 frames give 0, 3 and 5.
  for (std::size_t n : perSegment) wholeSegments.push_back(wholeSegments.back() + n);
  const std::size_t listed = p.viaIndx.size();
  // With those sums an index list may stop after 3 frames but not after 4. Zero passes too, for a
  // file in which no ix00 is named; only `complete` rules out a short list.
  const bool ofWholeSegments =
      std::find(wholeSegments.begin(), wholeSegments.end(), listed) != wholeSegments.end();
  if (!ofWholeSegments || !listsFirstFrames(p.viaIndx, p.scanned, listed))
    return fail(err, "the ix00 indexes list " + std::to_string(listed) +
                         " frames, not those of whole segments in file order");
  if (complete && listed != p.scanned.size())
    return fail(err, "a complete file's ix00 indexes list " + std::to_string(listed) +
                         " of its " + std::to_string(p.scanned.size()) + " frames");
  return true;
}

}  // namespace

std::uint32_t frameBytesOf(const AviContents& parts) { return le32In(parts.strf, 20); }

bool checkAviConsistency(const std::vector<std::uint8_t>& bytes, bool complete,
                         AviContents* parts, std::string* err) {
  try {
    // Offsets stored in a damaged file can lead anywhere, and bounds-checked reads then throw. The
    // catch turns that into an ordinary refusal with a reason.
    if (!readAviContents(bytes, parts, err)) return false;
  } catch (const std::out_of_range& e) {
    return fail(err, std::string("an offset points outside the file: ") + e.what());
  }
  const AviContents& p = *parts;
  // Only after a successful read: the checks below rely on at least one segment and a full strf.
  const std::vector<std::size_t> perSegment = framesPerSegment(p);
  return checkFrameChunks(p, err) && checkCounts(p, perSegment, err) &&
         checkLegacyIndex(p, perSegment.front(), complete, err) &&
         checkOpenDmlIndex(p, perSegment, complete, err);
}
