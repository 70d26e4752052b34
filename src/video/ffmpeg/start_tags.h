#pragma once
#include <cstdint>
#include <optional>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

#include "video/frame_rate.h"
#include "video/video_output.h"

// How the encoded formats record the moment of their first frame, in the tags their muxers
// turn into the container's own fields:
// - "timecode" (all of them): the start's time of day as a timecode of the video's rate.
//   QuickTime writes it as a timecode track, Matroska as a TIMECODE tag, AVI as the SMPTE
//   time code of its INFO list (ISMP).
// - "creation_time" (QuickTime, Matroska) when the start has a date: the moment in UTC (the
//   zone taken off; a wall clock of no known zone as it is). QuickTime keeps whole seconds,
//   Matroska microseconds. Only for moments from 1904 through 2039, which QuickTime's 32-bit
//   count of seconds since 1904 holds.
// - "date" (AVI, whose muxer has no field for a time of creation): the start's day on its
//   own clock, as the INFO list's creation date (ICRD, "2024-05-01").
// False with the reason when a tag cannot be set.
bool tagVideoStart(const VideoStart& start, FrameRate rate, AVFormatContext* muxer,
                   std::string* err);

// The timecode of the first frame of a video at `rate` starting at `timeOfDayMicros` after
// midnight: the label of the frame shown at that moment, its frame rounded down so that the
// label starts at or before the moment. "HH:MM:SS:FF", counting the rate's nominal frames a
// second (the rate rounded), the label's seconds those of the wall clock; drop-frame
// "HH:MM:SS;FF" at 30000/1001 and 60000/1001, the frame counted at the real rate, whose
// labels keep to the wall clock within a few frames a day. None for rates a timecode does not
// count: below one frame a second or above 255.
std::optional<std::string> startTimecode(std::int64_t timeOfDayMicros, FrameRate rate);
