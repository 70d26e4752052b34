#pragma once
#include <filesystem>

// The only line on stdout: where the file went, as an absolute path, for scripts that
// capture it.
void printWrittenPath(const std::filesystem::path& output);
