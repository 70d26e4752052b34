#pragma once
#include <string>

// Tells a failure on stderr as the command line does. Among several files, the summary at
// the end lists each failure with its file: the first failure told on this thread while a
// FailureRecord lives is kept for it.
void tellFailure(const std::string& text);

class FailureRecord {
 public:
  FailureRecord();
  ~FailureRecord();
  FailureRecord(const FailureRecord&) = delete;
  FailureRecord& operator=(const FailureRecord&) = delete;

  // The first line of the first failure told, without "csv2avi: error: "; empty when none.
  const std::string& first() const { return first_; }

 private:
  friend void tellFailure(const std::string& text);
  std::string first_;
  FailureRecord* outer_;
};
