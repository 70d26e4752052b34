#include "ui/cli/diagnostic_line.h"

namespace {

constexpr std::string_view kProgram = "csv2avi: ";

}  // namespace

std::string errorLine(std::string_view text) {
  std::string line(kProgram);
  line += "error: ";
  line += text;
  return line += '\n';
}

std::string warningLine(std::string_view where, std::string_view text) {
  std::string line(kProgram);
  line += where;
  line += ": warning: ";
  line += text;
  return line += '\n';
}
