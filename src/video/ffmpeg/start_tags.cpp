#include "video/ffmpeg/start_tags.h"

#include <cstdio>
#include <cstring>

extern "C" {
#include <libavutil/timecode.h>
}

#include "base/civil_time.h"
#include "video/ffmpeg/av_reason.h"
#include "video/ffmpeg/film_start.h"

namespace {

// From 1904-01-01 to 2040-01-01 UTC: QuickTime's creation time is a 32-bit count of seconds
// since 1904.
constexpr std::int64_t kEarliestCreation = -2'082'844'800 * kMicrosPerSecond;
constexpr std::int64_t kLatestCreation = 2'208'988'800 * kMicrosPerSecond;

// The frame of the label shown at the time of day: at a drop-frame rate, counted at the real
// rate; else the wall clock's seconds, and the frames of nominal length within its second.
int startFrame(std::int64_t micros, FrameRate rate, bool dropFrame, int fps) {
  if (dropFrame) return int(micros * rate.num / (std::int64_t(rate.den) * kMicrosPerSecond));
  return int(micros / kMicrosPerSecond * fps + micros % kMicrosPerSecond * fps / kMicrosPerSecond);
}

// "2024-05-01T01:02:17.500000Z", as FFmpeg's muxers read a creation time.
std::string utcText(std::int64_t micros) {
  const CivilTime t = civilOf(micros);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", int(t.year), t.month,
                t.day, t.hour, t.minute, t.second, t.micro);
  return text;
}

std::string dayText(std::int64_t micros) {
  const CivilTime t = civilOf(micros);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(t.year), t.month, t.day);
  return text;
}

bool setTag(AVFormatContext* muxer, const char* key, const std::string& value,
            std::string* err) {
  const int rc = av_dict_set(&muxer->metadata, key, value.c_str(), 0);
  if (rc >= 0) return true;
  *err = avReason(std::string("cannot record the video's start (") + key + ")", rc);
  return false;
}

bool tagDate(const VideoStart& start, AVFormatContext* muxer, std::string* err) {
  if (std::strcmp(muxer->oformat->name, "avi") == 0) {
    const std::int64_t year = civilOf(start.wallMicros).year;
    return year < 1 || year > 9999 || setTag(muxer, "date", dayText(start.wallMicros), err);
  }
  const std::int64_t utc = start.wallMicros - std::int64_t(start.zoneMinutes.value_or(0)) * 60 *
                                                  kMicrosPerSecond;
  if (utc < kEarliestCreation || utc >= kLatestCreation) return true;
  return setTag(muxer, "creation_time", utcText(utc), err);
}

}  // namespace

std::optional<std::string> startTimecode(std::int64_t timeOfDayMicros, FrameRate rate) {
  const int fps = nominalFramesPerSecond(rate);
  if (rate.num < rate.den || rate.num > INT32_MAX || fps > kMostTimecodeFrames)
    return std::nullopt;
  const std::int64_t micros = (timeOfDayMicros % kMicrosPerDay + kMicrosPerDay) % kMicrosPerDay;
  const bool dropFrame = isNtscDropFrameRate(rate);
  AvLogCapture log;  // FFmpeg's warning of a rate no standard names goes nowhere
  AVTimecode tc;
  const int flags = AV_TIMECODE_FLAG_24HOURSMAX | (dropFrame ? AV_TIMECODE_FLAG_DROPFRAME : 0);
  if (av_timecode_init(&tc, AVRational{int(rate.num), int(rate.den)}, flags, 0, nullptr) < 0)
    return std::nullopt;
  char text[AV_TIMECODE_STR_SIZE];
  return std::string(av_timecode_make_string(&tc, text, startFrame(micros, rate, dropFrame, fps)));
}

bool tagVideoStart(const VideoStart& start, FrameRate rate, AVFormatContext* muxer,
                   std::string* err) {
  const std::optional<std::string> timecode = startTimecode(start.wallMicros, rate);
  if (timecode && !setTag(muxer, "timecode", *timecode, err)) return false;
  return !start.hasDate || tagDate(start, muxer, err);
}
