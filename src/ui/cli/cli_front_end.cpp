#include "ui/cli/cli_front_end.h"

#include <cstdio>

#include "input/mylib.h"

CliFrontEnd::CliFrontEnd(std::filesystem::path input, std::filesystem::path output,
                         Verbosity verbosity)
    : input_(std::move(input)), output_(std::move(output)), verbosity_(verbosity) {}

bool CliFrontEnd::chooseFiles(std::filesystem::path& input, std::filesystem::path& output) {
  input = input_;
  output = output_;
  return true;
}

void CliFrontEnd::showMessage(std::u16string_view text, std::u16string_view caption,
                              std::string_view reason) {
  messages_.push_back({std::u16string(text), std::u16string(caption), std::string(reason)});
}

void CliFrontEnd::report(const RunOutcome& outcome) const {
  const bool finished = outcome.kind == RunOutcome::Kind::Finished;
  if (finished && verbosity_ == Verbosity::Quiet) return;
  for (const Message& m : messages_) {
    if (finished) {
      std::printf("%s: %s\n", wstringToString(m.caption).c_str(), wstringToString(m.text).c_str());
      continue;
    }
    std::string line = "csv2avi: " + wstringToString(m.text);
    if (!m.reason.empty()) line += " (" + m.reason + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}
