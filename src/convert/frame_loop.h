#pragma once
#include "convert/frame_timing.h"
#include "convert/frame_writer.h"
#include "convert/gauge_choice.h"
#include "convert/run_state.h"
#include "convert/time_line.h"
#include "input/chart_reader.h"
#include "render/gauge_frame.h"

// How the frame loop ended, for the message that follows the closed file.
enum class LoopEnd { InputDone, Stopped, WriteFailed };

// Reads the data rows to the end of the input and hands the writer their frames at the
// timing's rate: each frame shows the values of its moment between two rows. The last row
// is shown for one row interval. Stops before the next frame or record once state.bAbort is
// set, and when a frame cannot be written. Each frame carries to the writer, for
// state.iProgress, how much of the input (`inputSize` bytes) was read up to the end of the
// row it shows (the earlier of the two it glides between). The gauges show the values
// `chosen` takes from each row, glided between as those of a file of only their columns.
LoopEnd drawFrames(ChartReader& rows, long long inputSize, const FrameTiming& timing,
                   ChosenValues chosen, GaugeFrame& frame, FrameWriter& writer,
                   RunState& state);

// The same for a file with a time column: the frames of `line` at the timing's rate, frame k
// showing the rows' values at its moment, start + k / rate − offset, between the two rows
// around it as the timing's interpolation says (never across a hole longer than the line's
// gap). Each frame carries the progress of the earlier of the two rows.
LoopEnd drawTimedFrames(ChartReader& rows, long long inputSize, const FrameTiming& timing,
                        const TimeLine& line, ChosenValues chosen, GaugeFrame& frame,
                        FrameWriter& writer, RunState& state);
