#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The system's words for an error number (an errno value), e.g. "No space left on device".
std::string systemErrorText(int error);

// The reason a file operation gives when it fails: "cannot ACTION PATH: the system's words",
// e.g. "cannot create /videos/ride.avi: Permission denied". The path is shown in UTF-8.
std::string fileError(std::string_view action, const std::filesystem::path& path, int error);
