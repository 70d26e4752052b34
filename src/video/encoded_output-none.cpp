#include "video/encoded_output.h"

// This build has no encoders: it writes our own AVI only.
std::optional<VideoOutputFactory> encodedOutput(VideoFormat) { return std::nullopt; }
