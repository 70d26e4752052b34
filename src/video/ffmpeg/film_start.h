#pragma once
#include <optional>
#include <string_view>

#include "video/frame_rate.h"
#include "video/video_output.h"

// The moment of a film's first frame from the texts of its tags, read without the process
// locale.

// Frames a second a timecode counts at most (QuickTime's timecode holds the count in a byte).
inline constexpr int kMostTimecodeFrames = 255;

// A creation time as demuxers give it: "2024-05-01T01:02:17.000000Z" (QuickTime, Matroska),
// "2024-05-01 10:02:17" (an AVI's date): the date, 'T' or a space, the time to the second,
// up to six digits of a fraction, and a zone: 'Z' (UTC, zone 0), an offset "+09:00", "+0900"
// or "+09", or none (a wall clock of an unknown zone). None when the text is not of that form
// or names no real day or time.
std::optional<VideoStart> creationTimeStart(std::string_view text);

// A time-of-day timecode "HH:MM:SS:FF" of a film at `rate` ("HH:MM:SS;FF" drop-frame, at the
// NTSC rates n × 30000/1001), as the time of day of its frame: non-drop, the seconds the label
// names and FF frames of 1 / nominal seconds (the rate rounded to whole frames, at most 255);
// drop-frame, the moment of the frame the label numbers at the real rate. Rounded up to the
// microsecond, so that the frame of that moment, rounded down, is the labelled one. None for
// a label that is no time of day or no frame of a second at the rate.
std::optional<VideoStart> timecodeStart(std::string_view text, FrameRate rate);

// Frames per second a timecode of `rate` counts: the rate rounded to whole frames, halves up.
int nominalFramesPerSecond(FrameRate rate);

// Whether a timecode of `rate` is drop-frame when it can be: the NTSC rates 30000/1001 and
// 60000/1001, whose labels drop two (four) numbers each minute but every tenth to keep to the
// wall clock.
bool isNtscDropFrameRate(FrameRate rate);
