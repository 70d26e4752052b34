/*
 * Turns the clock options' words into a ClockOptions, going option by option and stopping at the
 * first word refused. Lengths are parsed to microseconds here, while moments are only tested and
 * kept as text. On false, *clock may be partly filled, so callers use it only after true.
 */
#include "ui/cli/clock_options.h"

#include "base/path_text.h"
#include "base/utf16_text.h"
#include "input/time_cell.h"
#include "ui/cli/translate.h"

namespace {

// A length of time, as seconds ("2.5", "-40") or a clock ("1:30"), in microseconds.
std::optional<std::int64_t> readSeconds(const std::string& text) {
  const std::optional<Moment> m = readTimeCell(stringToWstring(text));
  // A date-time is a point on the calendar, not a length, so it counts as unreadable.
  if (!m || m->kind == Moment::Kind::DateTime) return std::nullopt;
  return m->micros;
}

bool refuse(std::string* err, std::string text) {
  *err = std::move(text);
  return false;
}

// --gap and --duration: a length above 0.
bool readLength(const std::string& word, const char* option,
                std::optional<std::int64_t>* length, std::string* err) {
  if (word.empty()) return true;
  *length = readSeconds(word);
  // The empty case is tested first because **length needs a value; "0" and "-40" parse but are
  // refused here.
  if (!*length || **length <= 0)
    return refuse(err, fill(tr("{1} needs seconds above 0, such as 10 or 2.5 or 1:30"),
                            {option}));
  return true;
}

// Discards the parsed value: planClock reads the text again against the column and its first row.
bool readMoment(const std::string& word, const char* option, std::string* moment,
                std::string* err) {
  if (word.empty()) return true;
  if (!readTimeCell(stringToWstring(word)))
    return refuse(err, fill(tr("{1} needs a moment such as 12.5, 10:02:17 or "
                               "2024-05-01T10:02:17+09:00"), {option}));
  *moment = word;
  return true;
}

}  // namespace

bool readClock(const ClockWords& words, ClockOptions* clock, std::string* err) {
  clock->time = words.time;
  clock->footage = pathFromText(words.footage);
  // Bypasses readLength because zero and negative offsets are valid.
  if (!words.offset.empty()) {
    clock->offset = readSeconds(words.offset);
    if (!clock->offset)
      return refuse(err, tr("--offset needs seconds, such as 40 or -2.5: positive shows the data "
                            "later"));
  }
  return readLength(words.gap, "--gap", &clock->gap, err) &&
         readLength(words.duration, "--duration", &clock->duration, err) &&
         readMoment(words.start, "--start", &clock->start, err) &&
         readMoment(words.end, "--end", &clock->end, err) &&
         readMoment(words.at, "--at", &clock->at, err);
}
