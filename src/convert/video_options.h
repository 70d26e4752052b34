#pragma once
#include "convert/frame_timing.h"
#include "video/avi_output.h"
#include "video/video_output.h"

// What video a run writes: when its frames are shown, and the output they go to. The default
// is one frame per row at one frame per second, in our own AVI.
struct VideoOptions {
  FrameTiming timing;
  VideoOutputFactory makeOutput = makeAviOutput;
};
