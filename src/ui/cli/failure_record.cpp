/*
 * Prints failures on stderr and keeps the first line of the first one in the innermost record
 * alive on the calling thread.
 */
#include "ui/cli/failure_record.h"

#include <cstdio>
#include <string_view>

namespace {

thread_local FailureRecord* recording = nullptr;

std::string firstLine(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  constexpr std::string_view kError = "csv2avi: error: ";
  if (text.starts_with(kError)) text.remove_prefix(kError.size());
  return std::string(text);
}

}  // namespace

FailureRecord::FailureRecord() : outer_(recording) { recording = this; }

// Puts the enclosing record back, so nested records must end in reverse order, on their own
// thread.
FailureRecord::~FailureRecord() { recording = outer_; }

void tellFailure(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  if (recording && recording->first_.empty()) recording->first_ = firstLine(text);
}
