#pragma once
#include <filesystem>

#include "convert/front_end.h"
#include "ui/cli/progress_bar.h"

// Answers the run from the command line: the files are the ones given. How the run ended is
// told as the command line tells it, once the progress bar has ended its line: the written
// file's path on stdout, a failure in the user's language on stderr.
class CliFrontEnd : public FrontEnd {
 public:
  CliFrontEnd(std::filesystem::path input, std::filesystem::path output, ProgressBar& bar);

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) override;
  void report(const RunOutcome& outcome) override;

 private:
  std::filesystem::path input_;
  std::filesystem::path output_;
  ProgressBar& bar_;
};
