#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "convert/frame_timing.h"
#include "convert/time_line.h"
#include "input/chart_check.h"
#include "input/time_column.h"
#include "render/frame_style.h"
#include "ui/cli/cli_options.h"
#include "video/film.h"
#include "video/video_output.h"

// How a conversion or a preview puts the rows on the footage's clock, as the options and the
// file decide it.
struct ClockPlan {
  std::optional<TimeLine> line;  // none: the rows at the timing's regular intervals
  FrameTiming timing;
  FrameStyle style;
  std::optional<VideoStart> start;  // what the video records of its first frame
  std::optional<FilmFacts> film;
  std::int64_t filmStart = 0;        // the film's first frame on the line's clock
  std::int64_t at = 0;               // the preview's moment on the line's clock
};

// How planning ended: ready, or the message (already in the user's language, one or more
// lines) of a usage error (exit status 2) or a failure (1).
struct PlanEnd {
  enum class Kind { Ready, Usage, Failed };
  Kind kind = Kind::Ready;
  std::string message;
};

// The file's columns as a usage error lists them: 1 "label", 2 "label", …
std::string labelList(const ChartHeader& header);

// What the options seek as the file's time column: --time's column, none with --time none,
// else a column of clock times or date-times when the file has one.
TimeColumnSought timeColumnSought(const CliOptions& o);

// How the file's time column, as the one read of the file found it, was told: a usage error
// listing the labels when --time names no column, a failure when the column it names holds no
// time, ready with the note that says a column was taken and how to turn that off. Ready and
// silent without a column, and when the input cannot be read: the run reports that.
PlanEnd timeColumnEnd(const CliOptions& o, const CheckedChart& checked);

// The plan for a file of `rows` data rows whose time column (if any) the check found at
// `times`: the options' moments read on its clock, the film read, the span worked out.
PlanEnd planClock(const CliOptions& o, const std::optional<TimeColumn>& column, long long rows,
                  const RowTimes& times, ClockPlan* plan);
