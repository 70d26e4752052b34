/*
 * Builds the header to learn its length, has planSegments give the frames per segment, and adds
 * the bytes of later segments to those of the first.
 */
#include "video/avi_file_size.h"

#include "video/avi_date.h"
#include "video/avi_header.h"
#include "video/avi_segment_plan.h"

std::uint64_t aviFileBytes(std::uint64_t frames, const VideoShape& shape,
                           const AviLimits& limits) {
  const BitmapInfoHeader format = makeBitmapInfoHeader(shape.width, shape.height);
  // A start without a usable date gives an empty text, for which buildAviHeader writes no 'IDIT'.
  // The date still matters to the size: a chunk that leaves too little room before the 2 KiB
  // boundary makes the header 2 KiB longer.
  const std::string date = shape.start ? aviDateText(*shape.start).value_or("") : "";
  const AviHeader header = buildAviHeader(makeStreamInfo(shape.width, shape.height, shape.rate),
                                          format, limits.maxSegments, date);
  const std::uint64_t headerBytes = header.bytes.size();
  const std::uint32_t frameBytes = format.biSizeImage;
  if (frames == 0) return headerBytes;  // no frame, no index
  const std::uint64_t perSegment = planSegments(limits, headerBytes, frameBytes).framesPerSegment;
  if (frames <= perSegment) return firstSegmentBytes(headerBytes, frameBytes, frames);
  const std::uint64_t later = frames - perSegment;
  std::uint64_t bytes = firstSegmentBytes(headerBytes, frameBytes, perSegment) +
                        later / perSegment * laterSegmentBytes(frameBytes, perSegment);
  if (later % perSegment) bytes += laterSegmentBytes(frameBytes, later % perSegment);
  return bytes;
}
