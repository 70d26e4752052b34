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
  std::string line = wstringToString(caption == message::kCaptionFinished ? caption : u"csv2avi");
  line += ": " + wstringToString(text);
  if (caption == message::kCaptionFinished) {
    completed_ = true;
    completionLine_ = line + "\n";
    return;
  }
  failed_ = true;
  if (!reason.empty()) line += " (" + std::string(reason) + ")";
  failureLines_ += line + "\n";
}

void CliFrontEnd::report() const {
  std::fputs(failureLines_.c_str(), stderr);
  if (!quiet_) std::fputs(completionLine_.c_str(), stdout);
}
