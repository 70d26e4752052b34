#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The words of the options that put the data on the footage's clock, as given; empty when
// not given.
struct ClockWords {
  std::string time, gap, start, end, offset, duration, at, footage;
};

// The footage's clock as the command line asks for it. Moments stay text until the file's
// time column says how to read them; durations are microseconds.
struct ClockOptions {
  // --time: the time column's label or number; "none" for no time column; empty to take a
  // column of clock times or date-times when the file has one.
  std::string time;
  std::string start, end, at;  // moments, each checked to be a time of some form
  std::optional<std::int64_t> gap, offset, duration;
  std::filesystem::path footage;

  // Whether any option asks for a time line, with or without a time column.
  bool asksForTimeLine() const {
    return !start.empty() || !end.empty() || !at.empty() || gap || offset || duration ||
           !footage.empty() || (!time.empty() && time != "none");
  }
};

// Reads the words; false and the reason, in the user's language, naming the option and the
// values it takes, on a word it cannot take.
bool readClock(const ClockWords& words, ClockOptions* clock, std::string* err);
