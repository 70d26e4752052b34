#pragma once
#include <filesystem>
#include <string>

#include "convert/front_end.h"

// Answers the run from the command line: the files are the ones given, and messages go to
// the terminal. Remembers whether the run ended in failure or completed.
class CliFrontEnd : public FrontEnd {
 public:
  CliFrontEnd(std::filesystem::path input, std::filesystem::path output, bool quiet);

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) override;
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view reason) override;

  bool failed() const { return failed_; }
  bool completed() const { return completed_; }

 private:
  std::filesystem::path input_;
  std::filesystem::path output_;
  bool quiet_;
  bool failed_ = false;
  bool completed_ = false;
};
