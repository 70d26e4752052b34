#include "ui/cli/cli_front_end.h"

#include <cstdio>

#include "convert/messages.h"
#include "input/mylib.h"

CliFrontEnd::CliFrontEnd(std::filesystem::path input, std::filesystem::path output, bool quiet)
    : input_(std::move(input)), output_(std::move(output)), quiet_(quiet) {}

bool CliFrontEnd::chooseFiles(std::filesystem::path& input, std::filesystem::path& output) {
  input = input_;
  output = output_;
  return true;
}

// The completion message is the only one that is not a failure.
void CliFrontEnd::showMessage(std::u16string_view text, std::u16string_view caption,
                              std::string_view reason) {
  const bool finished = caption == message::kCaptionFinished;
  if (finished) {
    completed_ = true;
    if (!quiet_)
      std::printf("%s: %s\n", wstringToString(caption).c_str(), wstringToString(text).c_str());
    return;
  }
  failed_ = true;
  std::fprintf(stderr, "\ncsv2avi: %s", wstringToString(text).c_str());
  if (!reason.empty()) std::fprintf(stderr, " (%.*s)", int(reason.size()), reason.data());
  std::fprintf(stderr, "\n");
}
