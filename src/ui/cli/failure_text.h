#pragma once
#include <filesystem>
#include <string>

#include "convert/failure.h"

// What the command line was writing, for the words of its failures.
enum class OutputKind { Video, Image };

struct FailureContext {
  std::filesystem::path input;
  std::filesystem::path output;
  OutputKind kind = OutputKind::Video;
  long long row = 0;       // the preview's row
  long long dataRows = 0;  // with NoSuchRow: the rows the file has
  long long framesInFile = 0;  // with WriteOutput: the frames the closed video holds
};

// A failure as the command line tells it, in the user's language: an error line with what
// failed, where and the system's reason (`reason`), and a second, indented, with what to do.
std::string failureText(Failure failure, const std::string& reason, const FailureContext& c);

// The output exists and --force was not given.
std::string outputExistsText(const std::filesystem::path& output);

// The output is a pipe, a socket or a terminal, which cannot take a video.
std::string streamOutputText(const std::filesystem::path& output);

// An exception ended what the command line was `doing` ("converting in.csv into in.avi"):
// an error line with the exception's words, `reason`.
std::string unexpectedFailureText(const std::string& doing, const std::string& reason);

// Ctrl+C ended the conversion: no error, what the user asked for.
std::string stoppedText(const std::filesystem::path& output);
