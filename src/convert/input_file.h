#pragma once
#include <filesystem>
#include <fstream>
#include <string>

// Opens a chart data file for reading as raw bytes, by its real path. False and a reason
// naming the file when it cannot be opened, is a folder (which opens but cannot be read), or
// is a pipe or a device (which cannot be measured or read twice).
bool openInputFile(const std::filesystem::path& path, std::ifstream* in, std::string* err);

// Bytes in the whole file, byte order mark included; the stream is left at its start.
// -1 when the stream cannot tell.
long long measureInput(std::ifstream& in);

// True when both paths name the same existing file, through links or `..` alike.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);
