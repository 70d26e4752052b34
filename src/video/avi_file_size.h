#pragma once
#include <cstdint>

#include "video/avi_writer.h"
#include "video/video_output.h"

// The bytes of a finished AVI of `frames` frames of `shape` as our writer lays it out: the
// header (with the date of the shape's start, which its 'JUNK' makes room for), every frame
// chunk, and the indexes each RIFF segment ends with. Known before the
// first frame, so that a run can tell whether the file will fit. The indexes that updates
// replace while the file grows stay in it as 'JUNK' on top of this: as many as the updates,
// which the clock decides, some kilobytes a GiB.
std::uint64_t aviFileBytes(std::uint64_t frames, const VideoShape& shape,
                           const AviLimits& limits = {});
