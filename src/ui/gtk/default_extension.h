#pragma once
#include <filesystem>
#include <string_view>

// A file name typed without any extension gets `extension` (without its dot), as the save
// dialogs of Windows add their default extension: "ride" becomes "ride.avi", while
// "ride.mp4" and "ride.2024" stay as typed. Only the last component of the path is looked at.
std::filesystem::path withDefaultExtension(const std::filesystem::path& chosen,
                                           std::string_view extension);
