#include "ui/cli/program_start.h"

#include "base/path_text.h"

namespace {

constexpr const char* kWindowOption = "--window";

// The file names among the words, and whether "--window" was one of them; false when another
// option was.
bool filesOnly(const std::vector<std::string>& args, ProgramStart& start, bool* window) {
  bool afterMark = false;
  for (const std::string& word : args) {
    if (!afterMark && word == "--") {
      afterMark = true;
    } else if (!afterMark && word == kWindowOption) {
      *window = true;
    } else if (!afterMark && isOptionWord(word)) {
      return false;
    } else {
      start.inputs.push_back(pathFromText(word));
    }
  }
  return true;
}

}  // namespace

bool isOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

ProgramStart programStart(const std::vector<std::string>& args, Audience audience) {
  ProgramStart start;
  bool window = false;
  if (!filesOnly(args, start, &window)) return ProgramStart{};
  // File names alone are a conversion on the command line, wherever it can be heard.
  if (!window && !args.empty() && audience == Audience::Present) return ProgramStart{};
  start.mode = ProgramStart::Mode::Window;
  return start;
}
