#pragma once
#include <optional>

#include "convert/frame_timing.h"
#include "convert/gauge_choice.h"
#include "convert/time_line.h"
#include "convert/frame_writer.h"
#include "render/frame_style.h"
#include "video/avi_output.h"
#include "video/video_output.h"

// What video a run writes: when its frames are shown, how they are drawn, the output they
// go to and the writer that takes them there. The default is one frame per row at one frame
// per second, sectors at whole degrees, in our own AVI with straight alpha. With a time
// line, the rows stand at the moments of its column, which is no gauge, and the video
// spans the line's frames; `start` is then what the output may record of its first frame.
struct VideoOptions {
  FrameTiming timing;
  std::optional<TimeLine> timeLine;
  std::optional<VideoStart> start;
  FrameStyle style;
  GaugeChoice gauges;  // which columns are gauges, in which order, under which header
  VideoOutputFactory makeOutput = makeAviOutput;
  FrameWriterStart startWriter = FrameWriter::start;
};
