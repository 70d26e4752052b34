/*
 * Joins a fixed program prefix, an optional place, a kind word and the text into one line; an
 * empty place drops its colon as well, which lets errors and notes share the path of warnings.
 */
#include "ui/cli/diagnostic_line.h"

namespace {

// "csv2avi: [WHERE: ]KIND: TEXT" and its line break.
std::string lineOf(std::string_view where, std::string_view kind, std::string_view text) {
  std::string line = "csv2avi: ";
  if (!where.empty()) (line += where) += ": ";
  ((line += kind) += ": ") += text;
  return line += '\n';
}

}  // namespace

std::string errorLine(std::string_view text) { return lineOf({}, "error", text); }

std::string warningLine(std::string_view where, std::string_view text) {
  return lineOf(where, "warning", text);
}

std::string noteLine(std::string_view text) { return lineOf({}, "note", text); }
