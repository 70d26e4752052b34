#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The system's words for an error number (an errno value), e.g. "No space left on device".
std::string systemErrorText(int error);

// The reason a file operation gives when it fails: "PATH: the system's words", e.g.
// "/videos/ride.avi: Permission denied". The path is shown in UTF-8. What was being done is
// said by whoever shows the reason, in the user's language.
std::string fileError(const std::filesystem::path& path, int error);
