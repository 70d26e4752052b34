#pragma once
#include <optional>
#include <string>

#include "video/video_format.h"
#include "video/video_output.h"

// The outputs of the encoded formats (every format but our own AVI), through the FFmpeg
// libraries where the build has them. None when this build cannot write `format`: the Windows
// build writes AVI only.
std::optional<VideoOutputFactory> encodedOutput(VideoFormat format);
// Why the encoded formats cannot be written although the build has them (their module could
// not be loaded); empty when they can, or when the build has none.
std::string encodersFailure();
