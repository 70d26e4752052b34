#pragma once
#include <optional>

#include "video/video_format.h"
#include "video/video_output.h"

// The outputs of the encoded formats (every format but our own AVI), through the FFmpeg
// libraries where the build has them. None when this build cannot write `format`: the Windows
// build writes AVI only.
std::optional<VideoOutputFactory> encodedOutput(VideoFormat format);
