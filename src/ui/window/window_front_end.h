#pragma once
#include <filesystem>

#include "convert/front_end.h"

// A desktop window's answer to the run: the chart data file the desktop handed over, when it
// did, and the dialogs for what is still to choose. Each toolkit shows its own dialogs.
class WindowFrontEnd : public FrontEnd {
 public:
  // The chart data file of the next run, handed over by the desktop (dropped on the program,
  // opened with it): the run then asks only for the video. Empty: it asks for both files.
  void handOver(std::filesystem::path input) { handedOver_ = std::move(input); }

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) final;

 protected:
  // The open dialog, then the save dialog for the file chosen. False when either was left.
  virtual bool chooseBoth(std::filesystem::path& input, std::filesystem::path& output) = 0;
  // The save dialog alone, in the input's folder with the name proposed for it. False when
  // it was left.
  virtual bool chooseOutput(const std::filesystem::path& input,
                            std::filesystem::path& output) = 0;

 private:
  std::filesystem::path handedOver_;
};
