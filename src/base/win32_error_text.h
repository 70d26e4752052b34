#pragma once
#include <filesystem>
#include <string>

// Windows only. The system's words for an error code, as GetLastError or an HRESULT gives it,
// in UTF-8 without the trailing line break, e.g. "There is not enough space on the disk."
std::string win32ErrorText(unsigned long code);

// "PATH: the system's words" for a failed file operation, as fileError does for errno values.
std::string win32FileError(const std::filesystem::path& path, unsigned long code);
