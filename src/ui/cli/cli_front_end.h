#pragma once
#include <filesystem>

#include "convert/front_end.h"

// Answers the run from the command line: the files are the ones given. The run's messages
// are the window's fixed texts; the command line words the run's outcome itself, in the
// user's language, so it shows none of them.
class CliFrontEnd : public FrontEnd {
 public:
  CliFrontEnd(std::filesystem::path input, std::filesystem::path output);

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) override;
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view reason) override;

 private:
  std::filesystem::path input_;
  std::filesystem::path output_;
};
