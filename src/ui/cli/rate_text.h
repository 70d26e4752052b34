#pragma once
#include <optional>
#include <string_view>

#include "convert/frame_timing.h"

// The command line's words for time: a frame rate ("30", "30000/1001", "29.97") and a row
// interval in seconds ("0.1"). Both are read exactly, without floating point, and refused
// outside what the frame clock takes: a rate above 0 and at most 1,000 frames a second whose
// reduced terms are at most 1,000,000; an interval above 0 and at most 86,400 s, in whole
// microseconds.
std::optional<FrameRate> parseFrameRate(std::string_view text);
std::optional<RowInterval> parseRowInterval(std::string_view text);
