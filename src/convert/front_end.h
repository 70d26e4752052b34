#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// What a conversion run needs of whoever drives it: the window, the command line or a test.
// Abstract so that each front-end, and a scripted one in tests, can answer the run.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Asks for the chart data file to read and the video file to write. False when the user
  // cancelled either choice.
  virtual bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) = 0;
  // Shows a message with one OK button and returns when the user has dismissed it. `reason`
  // is the technical cause of a failure (a file name and the system's error), empty when
  // there is none; a front-end may show it beside the message.
  virtual void showMessage(std::u16string_view text, std::u16string_view caption,
                           std::string_view reason) = 0;
};
