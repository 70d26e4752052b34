#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/cli/failure_text.h"

// Where the command line writes, and whether it may.

// The input's path with `extension` (".avi", ".png") in place of its last extension, or added
// where it has none: "2024.05.01 ride.csv" → "2024.05.01 ride.avi", "data" → "data.avi",
// ".hidden.csv" → ".hidden.avi". (The window proposes the name up to the first dot instead,
// as its save dialog always has.)
std::filesystem::path defaultOutputPath(const std::filesystem::path& input,
                                        std::string_view extension);

enum class Overwrite { Refuse, Allow };

enum class OutputCheck {
  Writable,  // nothing there, or a file that may be replaced
  IsInput,   // the input itself, by any name (a link included): never replaced
  Exists,    // something is there and replacing it was not allowed
  IsStream,  // a pipe, a socket or a terminal, which cannot take a video (see isStreamOutput)
};

// Whether `output` may be written for `input`, as a file of `kind`. A dangling symbolic link
// counts as existing: writing through it would create a file somewhere else. A stream is
// refused for a video whatever `overwrite` says; a PNG goes out in one pass and may go there.
OutputCheck checkOutput(const std::filesystem::path& input, const std::filesystem::path& output,
                        Overwrite overwrite, OutputKind kind = OutputKind::Video);

// Whether -o names a folder for the files rather than a file: its name ends with a
// separator ("videos/"), or a folder is there.
bool namesFolder(const std::filesystem::path& output);

// The file each input is written to: beside it under its default name (`output` empty), under
// that name in the folder `output` names, or `output` itself for a single input. None and a
// usage error's reason, in the user's language, when several inputs meet the name of a file,
// or when two inputs would be written to one file (one would replace the other).
std::optional<std::vector<std::filesystem::path>> outputsOf(
    const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& output,
    std::string_view extension, std::string* err);
