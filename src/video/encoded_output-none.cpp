// Builds without the FFmpeg libraries (the Windows build) write our own AVI only.
#include "video/encoded_output.h"

std::optional<VideoOutputFactory> encodedOutput(VideoFormat) { return std::nullopt; }

std::string encodersFailure() { return {}; }
