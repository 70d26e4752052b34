/*
 * Takes the bytes of an AVI apart into header counts and three separate lists of frame offsets
 * (from idx1, from the super index, from walking every movi), then holds them against each other.
 * readAviContents checks the layout alone, readConsistentAvi adds the rules on counts and sizes,
 * and sameAviVideo applies both to two files before comparing headers and pixels. All steps fill
 * or read one AviContents, so their order matters: the header must be proved whole before the
 * indexes are followed, and the lists must be filled before they are compared. A refused file
 * leaves the contents partly filled.
 */
#include "avi_contents.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

bool fail(std::string* err, const std::string& why) {
  *err = why;
  return false;
}

// `chunk` is the offset of the chunk's header, not of its data. All eight header bytes must fit
// before the id is read: in a file of 100 bytes offset 92 passes the size test, 93 does not.
bool isFrameAt(const std::vector<std::uint8_t>& b, std::uint64_t chunk) {
  return chunk + 8 <= b.size() && fourccAt(b, chunk) == "00db";
}

bool readHeader(const std::vector<std::uint8_t>& b, const RiffChunk& avi, AviContents* p,
                std::string* err) {
  // Without an hdrl both strl and odml stay null, so the one test below catches all three.
  const RiffChunk* hdrl = avi.find("hdrl");
  const RiffChunk* strl = hdrl ? hdrl->find("strl") : nullptr;
  const RiffChunk* odml = hdrl ? hdrl->find("odml") : nullptr;
  if (!strl || !odml) return fail(err, "hdrl lacks strl or odml");
  const RiffChunk* avih = hdrl->find("avih");
  const RiffChunk* strh = strl->find("strh");
  const RiffChunk* strf = strl->find("strf");
  const RiffChunk* dmlh = odml->find("dmlh");
  // indx is only required here, not kept: readSuperIndex later follows hdrl, strl and indx without
  // testing for null.
  if (!avih || !strh || !strf || !dmlh || !strl->find("indx"))
    return fail(err, "a header chunk is missing");
  // These exact sizes keep the 56- and 40-byte copies below inside their chunks, and the later
  // reads of strf at 4, 8 and 20 inside its copy.
  if (avih->size != 56 || strh->size != 56 || strf->size != 40)
    return fail(err, "avih, strh or strf has the wrong size");
  p->avihFlags = le32At(b, avih->dataOffset() + 12);
  p->avihTotalFrames = le32At(b, avih->dataOffset() + 16);
  p->avihWidth = le32At(b, avih->dataOffset() + 32);
  p->avihHeight = le32At(b, avih->dataOffset() + 36);
  p->strhLength = le32At(b, strh->dataOffset() + 32);
  p->dmlhTotalFrames = le32At(b, dmlh->dataOffset());
  // The whole chunks are kept so that sameAviVideo can compare every header byte, not just the
  // fields picked out above.
  p->avih.assign(b.begin() + avih->dataOffset(), b.begin() + avih->dataOffset() + 56);
  p->strh.assign(b.begin() + strh->dataOffset(), b.begin() + strh->dataOffset() + 56);
  p->strf.assign(b.begin() + strf->dataOffset(), b.begin() + strf->dataOffset() + 40);
  return true;
}

// A file without idx1 passes with viaIdx1 left empty. The movi is used untested, as
// readAviContents has already made sure of it.
bool readIdx1(const std::vector<std::uint8_t>& b, const RiffChunk& avi, AviContents* p,
              std::string* err) {
  const RiffChunk* movi = avi.find("movi");
  const RiffChunk* idx1 = avi.find("idx1");
  if (!idx1) return true;
  for (std::uint64_t at = idx1->dataOffset(); at < idx1->dataOffset() + idx1->size; at += 16) {
    // An entry is 16 bytes: id, flags, offset, size. Its offset leads to the frame chunk's header,
    // while the lists hold data offsets, hence the 8 added when it is stored.
    const std::uint64_t chunk = movi->dataOffset() + le32At(b, at + 8);
    if (fourccAt(b, at) != "00db" || le32At(b, at + 4) != 0x10 || !isFrameAt(b, chunk) ||
        le32At(b, chunk + 4) != le32At(b, at + 12))
      return fail(err, "an idx1 entry does not match its frame chunk");
    p->viaIdx1.push_back(chunk + 8);
  }
  return true;
}

// `chunk` is the header's offset, so the index's own fields start at +8. `duration` comes from the
// super index entry and must equal the entry count here, since one entry stands for one frame.
bool readStandardIndex(const std::vector<std::uint8_t>& b, std::uint64_t chunk,
                       std::uint32_t duration, AviContents* p, std::string* err) {
  if (fourccAt(b, chunk) != "ix00" || le16At(b, chunk + 8) != 2 || b.at(chunk + 11) != 1 ||
      le32At(b, chunk + 12) != duration || fourccAt(b, chunk + 16) != "00db")
    return fail(err, "a super index entry does not point at a matching ix00");
  const std::uint64_t base = le64At(b, chunk + 20);
  for (std::uint32_t i = 0; i < duration; ++i) {
    // Entries are eight bytes from +32 on: for i = 2 the offset is at +48 and the size at +52.
    // Unlike idx1, the offset leads to the frame's data, so its chunk header is eight bytes
    // before.
    const std::uint64_t data = base + le32At(b, chunk + 32 + 8 * i);
    const std::uint32_t size = le32At(b, chunk + 36 + 8 * i);
    // The top bit of the size marks a frame that is not a key frame; every frame here has to be
    // one.
    if (size & 0x80000000u || !isFrameAt(b, data - 8) || le32At(b, data - 4) != size)
      return fail(err, "an ix00 entry does not match a key frame chunk");
    p->viaIndx.push_back(data);
  }
  return true;
}

bool readSuperIndex(const std::vector<std::uint8_t>& b, const RiffChunk& avi, AviContents* p,
                    std::string* err) {
  const RiffChunk* indx = avi.find("hdrl")->find("strl")->find("indx");
  const std::uint64_t at = indx->dataOffset();
  if (le16At(b, at) != 4 || b.at(at + 3) != 0 || fourccAt(b, at + 8) != "00db")
    return fail(err, "indx is not a super index of 00db");
  const std::uint32_t entries = le32At(b, at + 4);
  // Widened to 64 bits first, because 16 × 0x10000000 would wrap to 0 in 32 bits and pass. Room
  // beyond the used entries is allowed.
  if (24 + 16 * std::uint64_t(entries) > indx->size) return fail(err, "indx overflows");
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint64_t e = at + 24 + 16 * i;
    if (!readStandardIndex(b, le64At(b, e), le32At(b, e + 12), p, err)) return false;
  }
  return true;
}

// Looks at no index, so it also finds frames that none lists. Both lists grow together: sizes[i]
// belongs to scanned[i].
void scanMovi(const RiffChunk& segment, AviContents* p) {
  for (const RiffChunk& c : segment.children)
    if (c.formType == "movi")
      for (const RiffChunk* frame : c.all("00db")) {
        p->scanned.push_back(frame->dataOffset());
        p->sizes.push_back(frame->size);
      }
}

}  // namespace

bool readAviContents(const std::vector<std::uint8_t>& bytes, AviContents* parts, std::string* err) {
  *parts = AviContents{};
  if (!readRiffWithTail(bytes, &parts->top, &parts->tail, err)) return false;
  if (parts->top.empty() || parts->top[0].id != "RIFF" || parts->top[0].formType != "AVI ")
    return fail(err, "the file does not start with RIFF 'AVI '");
  for (std::size_t i = 1; i < parts->top.size(); ++i)
    if (parts->top[i].id != "RIFF" || parts->top[i].formType != "AVIX")
      return fail(err, "a later segment is not RIFF 'AVIX'");
  const RiffChunk& avi = parts->top[0];
  if (!avi.find("movi")) return fail(err, "no movi in the first RIFF");
  // readHeader has to come first: readSuperIndex dereferences the chunks whose presence it proves.
  if (!readHeader(bytes, avi, parts, err) || !readIdx1(bytes, avi, parts, err) ||
      !readSuperIndex(bytes, avi, parts, err))
    return false;
  // Segments are walked in file order, which the prefix comparisons of the lists rely on.
  for (const RiffChunk& segment : parts->top) scanMovi(segment, parts);
  return true;
}

namespace {

bool isPrefix(const std::vector<std::uint64_t>& part, const std::vector<std::uint64_t>& whole) {
  // The size test comes first because std::equal would otherwise read past the end of `whole`. An
  // empty `part` is a prefix of any list.
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// `count` is what the header says, `listed` what the index or 'movi' holds.
bool agrees(std::uint64_t count, std::uint64_t listed, bool finished) {
  // With 30 frames listed, a count of 25 passes in an unfinished file and fails in a finished one;
  // 31 fails in both.
  return finished ? count == listed : count <= listed;
}

std::string counts(const char* what, std::uint64_t count, const char* where,
                   std::uint64_t listed) {
  return std::string(what) + " counts " + std::to_string(count) + " frames, " + where + " " +
         std::to_string(listed);
}

}  // namespace

namespace {

// What the header says agrees with the indexes and 'movi' (see readConsistentAvi).
bool countsAgree(const AviContents* p, bool finished, std::string* err) {
  if (finished && p->tail != 0)
    return fail(err, std::to_string(p->tail) + " bytes follow the last RIFF");
  const std::size_t indexed = p->viaIndx.size(), inIdx1 = p->viaIdx1.size();
  if (!agrees(p->strhLength, indexed, finished))
    return fail(err, counts("strh", p->strhLength, "ix00", indexed));
  if (!agrees(p->dmlhTotalFrames, indexed, finished))
    return fail(err, counts("dmlh", p->dmlhTotalFrames, "ix00", indexed));
  // avih is held against idx1, not ix00, as both cover the first RIFF only. In an unfinished file
  // without idx1 its count must therefore still be 0.
  if (!agrees(p->avihTotalFrames, inIdx1, finished))
    return fail(err, counts("avih", p->avihTotalFrames, "idx1", inIdx1));
  // In a finished file idx1 must be the beginning of what ix00 lists. In an unfinished one either
  // index may be ahead of the other, so each is measured against movi alone.
  if (!isPrefix(finished ? p->viaIdx1 : p->viaIndx, finished ? p->viaIndx : p->scanned) ||
      !isPrefix(p->viaIdx1, p->scanned) || !isPrefix(p->viaIndx, p->scanned))
    return fail(err, "idx1, ix00 and movi list different frames");
  const bool hasIdx1 = p->top[0].find("idx1") != nullptr;
  // The flag promises an index, so it is refused without one even in an unfinished file. The
  // reverse, idx1 present before the flag is set, is refused only once finished.
  if ((p->avihFlags & 0x10) && !hasIdx1) return fail(err, "AVIF_HASINDEX without idx1");
  if (finished && (!(p->avihFlags & 0x10) && hasIdx1))
    return fail(err, "idx1 without AVIF_HASINDEX");
  // ix00 is already known to be a prefix of movi, so a difference here means that movi holds
  // further frames, and the two counts show it.
  if (finished && p->scanned != p->viaIndx)
    return fail(err, counts("movi", p->scanned.size(), "the indexes", indexed));
  return true;
}

// Every frame chunk holds one frame of the format's size, and avih gives the format's size.
bool framesAsFormatted(const AviContents& p, std::string* err) {
  const std::uint32_t frameBytes = frameBytesOf(p);
  for (std::size_t i = 0; i < p.sizes.size(); ++i)
    if (p.sizes[i] != frameBytes)
      return fail(err, "frame chunk " + std::to_string(i) + " holds " +
                           std::to_string(p.sizes[i]) + " bytes, strf says " +
                           std::to_string(frameBytes));
  if (p.avihWidth != le32At(p.strf, 4) || p.avihHeight != le32At(p.strf, 8))
    return fail(err, "avih and strf give different frame sizes");
  return true;
}

// Of a finished file, 'idx1' lists the first RIFF's frames, all of them.
bool idx1CoversFirstRiff(const AviContents& p, std::string* err) {
  const RiffChunk& first = p.top[0];
  // The size field leaves out the eight header bytes: a RIFF at 0 with size 1000 ends at 1008, and
  // frames of later segments lie beyond that.
  const std::uint64_t end = first.offset + 8 + first.size;
  const auto frames = std::size_t(std::count_if(p.scanned.begin(), p.scanned.end(),
                                                [end](std::uint64_t at) { return at < end; }));
  // Comparing the numbers is enough, since countsAgree has run before and shown that idx1 lists
  // the first frames of movi in order.
  if (p.viaIdx1.size() == frames) return true;
  return fail(err, counts("idx1", p.viaIdx1.size(), "the first RIFF holds", frames));
}

}  // namespace

std::uint32_t frameBytesOf(const AviContents& parts) { return le32At(parts.strf, 20); }

bool aCountOfTheFirstRiff(const AviContents& parts, long frames) {
  const long listed = long(parts.viaIdx1.size());
  // The movi count is accepted only while idx1 lists nothing: with 25 listed and 30 in movi, 30
  // passes only if strh says 30.
  return frames == long(parts.strhLength) || frames == listed ||
         (listed == 0 && frames == long(parts.scanned.size()));
}

bool readConsistentAvi(const std::vector<std::uint8_t>& bytes, AviContents* p, std::string* err,
                       bool finished) {
  // A read past the end, as by b.at(), throws; caught here, a truncated or garbled file gives
  // false with a reason instead of ending the test.
  try {
    if (!readAviContents(bytes, p, err)) return false;
  } catch (const std::out_of_range& e) {
    return fail(err, std::string("an offset points past the end of the file: ") + e.what());
  }
  return framesAsFormatted(*p, err) && countsAgree(p, finished, err) &&
         (!finished || idx1CoversFirstRiff(*p, err));
}

bool sameAviVideo(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                  std::string* err) {
  AviContents p, q;
  std::string why;
  // `finished` keeps its default of true, so a file cut off while being written is refused rather
  // than compared.
  if (!readConsistentAvi(a, &p, &why)) return fail(err, "the first file: " + why);
  if (!readConsistentAvi(b, &q, &why)) return fail(err, "the second file: " + why);
  if (p.avih != q.avih || p.strh != q.strh || p.strf != q.strf)
    return fail(err, "the header chunks differ");
  if (p.viaIndx.size() != q.viaIndx.size())
    return fail(err, std::to_string(p.viaIndx.size()) + " frames against " +
                         std::to_string(q.viaIndx.size()));
  // One size serves both files: their strf chunks are equal by now, and each frame chunk was found
  // to hold exactly that many bytes.
  const std::uint64_t frameBytes = frameBytesOf(p);
  for (std::size_t n = 0; n < p.viaIndx.size(); ++n)
    if (!std::equal(a.begin() + std::ptrdiff_t(p.viaIndx[n]),
                    a.begin() + std::ptrdiff_t(p.viaIndx[n] + frameBytes),
                    b.begin() + std::ptrdiff_t(q.viaIndx[n])))
      return fail(err, "frame " + std::to_string(n) + " differs");
  return true;
}

bool sameAviVideo(const std::filesystem::path& a, const std::filesystem::path& b,
                  std::string* err) {
  const auto bytesOf = [](const std::filesystem::path& path) {
    // A file that cannot be opened yields no bytes, and is then refused for its layout.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  return sameAviVideo(bytesOf(a), bytesOf(b), err);
}
