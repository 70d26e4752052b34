#include "video/ffmpeg/film_start.h"

#include <algorithm>

#include "base/civil_time.h"

namespace {

// Reads the text from its start, digit by digit and mark by mark; never the locale's way.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  // Exactly `digits` decimal digits, or from `digits` to `most`.
  bool number(int digits, int* value, int most = 0) {
    int v = 0, read = 0;
    for (; read < std::max(digits, most) && digitNext(); ++read) v = v * 10 + (text_[at_++] - '0');
    *value = v;
    return read >= digits;
  }
  // One of `marks`, which is returned; 0 when the next character is none of them.
  char mark(std::string_view marks) {
    if (at_ >= text_.size() || marks.find(text_[at_]) == std::string_view::npos) return 0;
    return text_[at_++];
  }
  // Up to six digits of a fraction of a second after its point, as microseconds; the digits
  // beyond the sixth are read and left out.
  int fractionMicros() {
    int micros = 0, scale = 100'000;
    for (; digitNext(); ++at_, scale /= 10)
      micros += (text_[at_] - '0') * scale;
    return micros;
  }
  bool atEnd() const { return at_ == text_.size(); }
  bool digitNext() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool readDate(Cursor& in, CivilTime* t) {
  int year = 0;
  if (!in.number(4, &year) || !in.mark("-") || !in.number(2, &t->month) || !in.mark("-") ||
      !in.number(2, &t->day))
    return false;
  t->year = year;
  return t->month >= 1 && t->month <= 12 && t->day >= 1 && t->day <= daysInMonth(year, t->month);
}

bool readTime(Cursor& in, CivilTime* t) {
  if (!in.number(2, &t->hour) || !in.mark(":") || !in.number(2, &t->minute) || !in.mark(":") ||
      !in.number(2, &t->second))
    return false;
  if (in.mark(".")) t->micro = in.fractionMicros();
  return t->hour <= 23 && t->minute <= 59 && t->second <= 59;
}

// 'Z', "+HH:MM", "+HHMM", or nothing (no zone). False for anything else.
bool readZone(Cursor& in, std::optional<int>* zoneMinutes) {
  if (in.atEnd()) return true;
  if (in.mark("Z")) {
    *zoneMinutes = 0;
    return in.atEnd();
  }
  const char sign = in.mark("+-");
  int hours = 0, minutes = 0;
  if (!sign || !in.number(2, &hours)) return false;
  if (!in.atEnd() && (in.mark(":"), !in.number(2, &minutes))) return false;
  if (hours > 23 || minutes > 59) return false;
  *zoneMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
  return in.atEnd();
}

struct Label {
  int hours = 0, minutes = 0, seconds = 0, frames = 0;
  bool dropFrame = false;
};

bool readLabel(std::string_view text, Label* label) {
  Cursor in(text);
  if (!in.number(2, &label->hours) || !in.mark(":") || !in.number(2, &label->minutes) ||
      !in.mark(":") || !in.number(2, &label->seconds))
    return false;
  const char mark = in.mark(":;.");
  label->dropFrame = mark == ';' || mark == '.';
  // FFmpeg writes as many digits of frames as the rate needs: one below 11 frames a second.
  return mark && in.number(1, &label->frames, 3) && in.atEnd() && label->hours <= 23 &&
         label->minutes <= 59 && label->seconds <= 59;
}

// `numerator` / `denominator` microseconds, rounded up; both positive and small enough.
std::int64_t ceilDiv(std::int64_t numerator, std::int64_t denominator) {
  return (numerator + denominator - 1) / denominator;
}

// The frame a drop-frame label numbers: every minute but each tenth leaves out the first
// `drop` numbers of its first second. None for one of the numbers left out.
std::optional<std::int64_t> dropFrameNumber(const Label& l, int fps) {
  const int drop = fps / 30 * 2;
  const std::int64_t totalMinutes = 60 * l.hours + l.minutes;
  if (l.minutes % 10 != 0 && l.seconds == 0 && l.frames < drop) return std::nullopt;
  return (totalMinutes * 60 + l.seconds) * fps + l.frames -
         drop * (totalMinutes - totalMinutes / 10);
}

}  // namespace

int nominalFramesPerSecond(FrameRate rate) {
  return int((std::uint64_t(rate.num) + rate.den / 2) / rate.den);
}

bool isNtscDropFrameRate(FrameRate rate) {
  return rate == FrameRate{30000, 1001} || rate == FrameRate{60000, 1001};
}

std::optional<VideoStart> creationTimeStart(std::string_view text) {
  Cursor in(text);
  CivilTime t;
  std::optional<int> zone;
  if (!readDate(in, &t) || !in.mark("T ") || !readTime(in, &t) || !readZone(in, &zone))
    return std::nullopt;
  return VideoStart{microsOf(t), true, zone};
}

std::optional<VideoStart> timecodeStart(std::string_view text, FrameRate rate) {
  Label l;
  const int fps = nominalFramesPerSecond(rate);
  if (!readLabel(text, &l) || fps < 1 || fps > kMostTimecodeFrames || l.frames >= fps)
    return std::nullopt;
  if (!l.dropFrame) {
    const std::int64_t seconds = (std::int64_t(l.hours) * 60 + l.minutes) * 60 + l.seconds;
    return VideoStart{seconds * kMicrosPerSecond + ceilDiv(l.frames * kMicrosPerSecond, fps),
                      false, {}};
  }
  if (rate.den != 1001 || rate.num % 30000 != 0) return std::nullopt;
  const std::optional<std::int64_t> frame = dropFrameNumber(l, fps);
  if (!frame) return std::nullopt;
  // The frame's moment n × 1001 / num seconds, well within 64 bits for a day of frames.
  const std::int64_t micros = ceilDiv(*frame * std::int64_t(rate.den) * kMicrosPerSecond,
                                      std::int64_t(rate.num));
  return VideoStart{micros, false, {}};
}
