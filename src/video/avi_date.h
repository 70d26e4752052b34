#pragma once
#include <optional>
#include <string>

#include "video/video_output.h"

// The date and time of an AVI's first frame as the 'IDIT' chunk of its header holds it (the
// chunk cameras write, which FFmpeg reads as the creation time): the C library's asctime text
// of the start's own wall clock, "Wed May  1 10:02:17 2024\n", and the zero that ends it.
// None for a start without a date, or in a year outside 1 to 9999 (readers take four digits).
std::optional<std::string> aviDateText(const VideoStart& start);
