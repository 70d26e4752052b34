#pragma once
#include <filesystem>
#include <string>

// A path as UTF-8 text for messages, on every platform: on Windows the native narrow string
// would be in the ANSI code page and lose every character outside it.
std::string pathText(const std::filesystem::path& path);

// A path from UTF-8 text, e.g. a name made by the program.
std::filesystem::path pathFromText(const std::string& utf8);
