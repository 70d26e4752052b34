#pragma once
#include <string>

// The reason an FFmpeg call gives: what was being done, the library's words for the error
// code, and what the library said of it while the call ran, e.g. "cannot write the QuickTime
// file's header: Invalid argument (Resolution 70000x2 too large for mov/mp4)".
std::string avReason(const std::string& what, int code);

// The library's words for an error code alone ("Invalid argument").
std::string avErrorText(int code);

// While one lives on a thread, the errors FFmpeg reports on that thread are kept for
// avReason. FFmpeg never prints: the reasons reach the user through our own messages.
class AvLogCapture {
 public:
  AvLogCapture();
  ~AvLogCapture();
  AvLogCapture(const AvLogCapture&) = delete;
  AvLogCapture& operator=(const AvLogCapture&) = delete;
  // What was said so far, one message after another, "; " between them.
  const std::string& text() const { return text_; }
  void add(const std::string& message);

 private:
  AvLogCapture* outer_;
  std::string text_;
};
