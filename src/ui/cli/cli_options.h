#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for.
struct CliOptions {
  enum class Action { Convert, Preview, Help, Version };
  Action action = Action::Convert;
  std::filesystem::path input;
  std::filesystem::path output;  // empty: the proposed name beside the input
  bool force = false;
  bool quiet = false;
  long long row = 1;  // data row shown by a preview, from 1
};

// Parses the arguments after the program name. Null and a reason on a usage error.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args,
                                          std::string* err);

extern const char kCliUsage[];
