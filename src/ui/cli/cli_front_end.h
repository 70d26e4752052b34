#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "convert/front_end.h"
#include "convert/run_outcome.h"

// Whether the command line prints the completion line.
enum class Verbosity { Normal, Quiet };

// Answers the run from the command line: the files are the ones given. Messages are kept
// until report(), so that they do not land in the middle of the progress bar.
class CliFrontEnd : public FrontEnd {
 public:
  CliFrontEnd(std::filesystem::path input, std::filesystem::path output, Verbosity verbosity);

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) override;
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view reason) override;

  // Prints the run's messages as its outcome makes them: after a finished run the completion
  // line on stdout (unless quiet), otherwise each failure with its reason on stderr.
  void report(const RunOutcome& outcome) const;

 private:
  struct Message {
    std::u16string text;
    std::u16string caption;
    std::string reason;
  };

  std::filesystem::path input_;
  std::filesystem::path output_;
  Verbosity verbosity_;
  std::vector<Message> messages_;
};
