#pragma once
#include "convert/front_end.h"
#include "convert/run_outcome.h"
#include "convert/run_state.h"
#include "convert/video_options.h"
#include "input/text_encoding.h"
#include "render/frame_surface.h"
#include "video/byte_sink.h"

// "csv2avi" is the historic name of the conversion run, kept (it is also the program's).
// One whole conversion run: asks the front-end for the two files, reads the chart data file,
// and writes one video frame per data row, drawn on a surface from `makeSurface`, until the
// input ends or state.bAbort is set. Reports progress in state.iProgress and the header rows
// in the state's log. Reports how it ended to the front-end (ui.report) when it finished or
// failed, before it returns; whatever frames were written form a closed, playable file.
// Returns how the run ended. An exception that escapes the run (no memory, a library's own
// failure) goes on to the caller unreported, the file left as a failed write leaves it.
// The chart data file is read in `encoding`; the video goes into the sink `makeSink` makes
// for the chosen output path, written as `video` says (by default one frame per data row at
// one frame per second, in our own AVI).
RunOutcome csv2avi(FrontEnd& ui, RunState& state, const FrameSurfaceFactory& makeSurface,
                   TextEncoding encoding = TextEncoding::Utf8,
                   const ByteSinkFactory& makeSink = createFileSink,
                   const VideoOptions& video = {});
