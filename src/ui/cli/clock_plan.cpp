#include "ui/cli/clock_plan.h"

#include <algorithm>

#include "base/civil_time.h"
#include "base/path_text.h"
#include "base/utf16_text.h"
#include "convert/video_span.h"
#include "input/moment_argument.h"
#include "ui/cli/diagnostic_line.h"
#include "ui/cli/translate.h"

namespace {

constexpr std::int64_t kDefaultGap = 10 * kMicrosPerSecond;

PlanEnd usage(std::string text) { return {PlanEnd::Kind::Usage, std::move(text)}; }
PlanEnd failed(std::string text) { return {PlanEnd::Kind::Failed, errorLine(text)}; }

// A moment of the line's clock as the user reads it, in the column's form.
std::string clockText(std::int64_t moment, const TimeColumn& column) {
  Moment m{column.kind, moment, column.zoneMinutes};
  if (column.kind == Moment::Kind::DateTime && column.zoneMinutes)
    m.micros += std::int64_t(*column.zoneMinutes) * 60 * kMicrosPerSecond;
  return momentText(m);
}

// The moment of an option's text on the column's clock.
bool momentOf(const std::string& text, const char* option, const TimeColumn& column,
              const RowTimes& times, std::optional<std::int64_t>* moment, PlanEnd* end) {
  if (text.empty()) return true;
  *moment = momentOnColumn(stringToWstring(text), column, times.first);
  if (*moment) return true;
  *end = usage(fill(tr("{1} {2} is no moment of the time column, whose rows read as {3}"),
                    {option, text, clockText(times.first, column)}));
  return false;
}

// A film's start as a moment of its own, for momentOnColumn.
std::optional<Moment> filmMoment(const FilmFacts& film) {
  if (!film.start) return std::nullopt;
  if (!film.start->hasDate) return Moment{Moment::Kind::Clock, film.start->wallMicros, {}};
  return Moment{Moment::Kind::DateTime, film.start->wallMicros, film.start->zoneMinutes};
}

// The rows of a file without a time column, at the timing's regular intervals from 0.
RowTimes regularTimes(long long rows, std::int64_t interval) {
  if (rows <= 0) return {};
  std::int64_t last = 0;
  if (__builtin_mul_overflow(rows - 1, interval, &last)) last = INT64_MAX;  // as the frames hold it
  return {rows, 0, last, rows > 1 ? interval : 0};
}

std::int64_t intervalMicros(const RowInterval& row) {
  return std::int64_t(row.num * std::uint64_t(kMicrosPerSecond) / row.den);
}

// What the video records of its first frame: the time of day in the column's zone (with the
// date where the column has one); for data without a clock, the film's own start, where the
// video starts with the film.
std::optional<VideoStart> startStamp(const TimeColumn& column, std::int64_t start,
                                     const std::optional<FilmFacts>& film, bool withFilm) {
  switch (column.column ? column.kind : Moment::Kind::Seconds) {
    case Moment::Kind::DateTime: {
      const std::int64_t zone =
          column.zoneMinutes ? std::int64_t(*column.zoneMinutes) * 60 * kMicrosPerSecond : 0;
      return VideoStart{start + zone, true, column.zoneMinutes};
    }
    case Moment::Kind::Clock:
      return VideoStart{((start % kMicrosPerDay) + kMicrosPerDay) % kMicrosPerDay, false, {}};
    case Moment::Kind::Seconds:
      break;
  }
  if (film && withFilm) return film->start;
  return std::nullopt;
}

std::string spanFailure(SpanFailure failure, const VideoSpan& span, const TimeColumn& column,
                        const RowTimes& times) {
  switch (failure) {
    case SpanFailure::NoTimedRow:
      return tr("no data row has a time in the time column: nothing to place on the clock");
    case SpanFailure::StartAfterLastRow:
      return fill(tr("the video would start at {1}, after the last row ({2}); nothing written"),
                  {clockText(span.start, column), clockText(times.last, column)});
    case SpanFailure::EndNotAfterStart:
    case SpanFailure::None:
      break;
  }
  return fill(tr("the video would end at or before its start ({1}); nothing written"),
              {clockText(span.start, column)});
}

}  // namespace

std::string labelList(const ChartHeader& header) {
  std::string list;
  for (std::size_t i = 0; i < header.labels.size(); ++i)
    list += (i ? ", " : "") + std::to_string(i + 1) + " \"" + wstringToString(header.labels[i]) + "\"";
  return list;
}

TimeColumnSought timeColumnSought(const CliOptions& o) {
  using Way = TimeColumnSought::Way;
  if (o.clock.time == "none") return {Way::None, {}};
  if (o.clock.time.empty()) return {Way::Found, {}};
  return {Way::Named, o.clock.time};
}

PlanEnd timeColumnEnd(const CliOptions& o, const CheckedChart& checked) {
  if (o.clock.time == "none" || !checked.read) return {};
  const bool named = !o.clock.time.empty();
  if (checked.unknownName)
    return usage(fill(tr("--time {1} names no column; the columns are {2}"),
                      {o.clock.time, labelList(checked.header)}));
  const std::optional<TimeColumn>& column = checked.timeColumn;
  if (named && !column)
    return failed(fill(tr("--time: column {1} holds no time in any row"), {o.clock.time}));
  if (named || !column) return {};
  const int found = column->column;
  const std::vector<std::u16string>& labels = checked.header.labels;
  const std::string label = found <= int(labels.size()) ? wstringToString(labels[found - 1]) : "";
  return {PlanEnd::Kind::Ready,
          noteLine(fill(tr("column {1} (\"{2}\") holds the rows' times: it is not drawn, and "
                           "the gauges follow its clock (--time none draws it as a gauge)"),
                        {std::to_string(found), label}))};
}

namespace {

// The film of --footage: its facts, and its rate for the video unless --fps names one.
bool readFootage(const CliOptions& o, ClockPlan* plan, PlanEnd* end) {
  if (o.clock.footage.empty()) return true;
  std::string err;
  plan->film = readFilm(o.clock.footage, &err);
  if (!plan->film) {
    *end = failed(fill(tr("cannot read the film {1}: {2}"), {pathText(o.clock.footage), err}));
    return false;
  }
  if (!o.fpsGiven) plan->timing.rate = plan->film->rate;
  return true;
}

// Where the film's first frame lies on the column's clock; none, with the warning why, when
// the film says no start or one the column's clock cannot place. Data without a clock (no
// time column, or one of seconds) starts with the film, without a word.
std::optional<std::int64_t> filmStartOn(const CliOptions& o, const FilmFacts& film,
                                        const TimeColumn& column, const RowTimes& times,
                                        PlanEnd* said) {
  if (!column.column || column.kind == Moment::Kind::Seconds) return std::nullopt;
  const std::optional<Moment> start = filmMoment(film);
  std::optional<std::int64_t> placed;
  if (start) placed = momentOnColumn(*start, column, times.first);
  if (placed) return placed;
  const std::string why =
      !start ? tr("the film holds no start time (creation_time or a timecode)")
             : tr("the film's start time cannot be placed on the time column's clock");
  said->message += warningLine(pathText(o.clock.footage),
                               fill(tr("{1}: the video starts with the first row, or at --start"),
                                    {why}));
  return std::nullopt;
}

}  // namespace

PlanEnd planClock(const CliOptions& o, const std::optional<TimeColumn>& column, long long rows,
                  const RowTimes& times, ClockPlan* plan) {
  plan->timing = o.timing;
  plan->style = o.style;
  if (!column && !o.clock.asksForTimeLine()) {
    if (!o.fpsGiven && (o.rowSecondsGiven || o.interpolationGiven))
      return usage(fill(tr("{1} needs --fps"),
                        {o.rowSecondsGiven ? "--row-seconds" : "--interpolate"}));
    return {};
  }
  const TimeColumn col = column ? *column : TimeColumn{};
  const std::int64_t interval = intervalMicros(o.timing.row);
  const RowTimes on = column ? times : regularTimes(rows, interval);
  PlanEnd end;
  if (!readFootage(o, plan, &end)) return end;
  if (!o.interpolationGiven) plan->timing.interpolation = Interpolation::Linear;
  plan->style.sectors = SectorAngles::Exact;
  SpanRequest request;
  request.rate = plan->timing.rate;
  request.duration = o.clock.duration;
  request.offset = o.clock.offset.value_or(0);
  request.gap = o.clock.gap ? *o.clock.gap : column ? kDefaultGap : std::max(kDefaultGap, interval);
  std::optional<std::int64_t> at;
  if (!momentOf(o.clock.start, "--start", col, on, &request.start, &end) ||
      !momentOf(o.clock.end, "--end", col, on, &request.end, &end) ||
      !momentOf(o.clock.at, "--at", col, on, &at, &end))
    return end;
  std::optional<std::int64_t> filmStart;
  if (plan->film) {
    filmStart = filmStartOn(o, *plan->film, col, on, &end);
    if (!request.end && !request.duration) request.frames = std::uint64_t(plan->film->frames);
  }
  const bool startFromFilm = !request.start && filmStart;
  if (startFromFilm) request.start = filmStart;
  const VideoSpan span = videoSpan(on, request);
  if (span.failure != SpanFailure::None)
    return failed(spanFailure(span.failure, span, col, on));
  plan->line = TimeLine{col, span.start, span.frames, request.offset, request.gap, interval};
  plan->filmStart = filmStart.value_or(span.start);
  plan->start = startStamp(col, span.start, plan->film, o.clock.start.empty());
  plan->at = at.value_or(span.start);
  return end;  // ready, with what was said on the way
}
