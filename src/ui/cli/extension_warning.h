#pragma once
#include <filesystem>
#include <string>

#include "video/video_format.h"

// The warning line about a video named with an extension its format's file does not have (a
// WebM video named .avi, an AVI named .mov, or a name without extension): players and
// editors go by the name, and refuse such a file or take it for another kind. Empty when
// the name fits.
std::string extensionWarning(VideoFormat format, const std::filesystem::path& output);

// The failure that follows the warning under --strict.
std::string extensionStrictError();
