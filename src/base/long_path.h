#pragma once
#include <filesystem>

// The path in the form the platform's file functions take at any length, for handing to
// them; messages keep showing the path as the user gave it.
// Windows: a path whose full form reaches MAX_PATH (260 characters) becomes that full form,
// absolute and normalised ("/" as "\", no "." or ".." steps), behind the "\\?\" prefix that
// lifts the limit ("\\?\UNC\server\share\..." for a share); a shorter path, and one already
// in that form or naming a device ("\\.\"), stays as it is. Elsewhere every path stays.
std::filesystem::path longPathForm(const std::filesystem::path& path);
