#pragma once
#include <filesystem>
#include <string>

#include "convert/front_end.h"

// Answers the run from the command line: the files are the ones given. Messages are kept
// until report(), so that they do not land in the middle of the progress bar. Remembers
// whether the run ended in failure or completed.
class CliFrontEnd : public FrontEnd {
 public:
  CliFrontEnd(std::filesystem::path input, std::filesystem::path output, bool quiet);

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) override;
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view reason) override;

  // Prints the messages of the run: the completion line on stdout (unless quiet), failures
  // with their reasons on stderr.
  void report() const;

  bool failed() const { return failed_; }
  bool completed() const { return completed_; }

 private:
  std::filesystem::path input_;
  std::filesystem::path output_;
  bool quiet_;
  bool failed_ = false;
  bool completed_ = false;
  std::string completionLine_;
  std::string failureLines_;
};
