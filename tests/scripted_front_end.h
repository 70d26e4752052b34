#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/utf16_text.h"
#include "convert/front_end.h"

// A message the run showed: its text and its caption.
struct Message {
  std::u16string text;
  std::u16string caption;
  bool operator==(const Message&) const = default;
};

inline void PrintTo(const Message& m, std::ostream* os) {
  *os << wstringToString(m.caption) << ": " << wstringToString(m.text);
}

// Plays the user: picks the files it was given (or cancels) and remembers every message.
class ScriptedFrontEnd : public FrontEnd {
 public:
  bool cancel = false;
  std::filesystem::path input;
  std::filesystem::path output;
  std::vector<Message> messages;

  bool chooseFiles(std::filesystem::path& in, std::filesystem::path& out) override {
    if (cancel) return false;
    in = input;
    out = output;
    return true;
  }
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view) override {
    messages.push_back({std::u16string(text), std::u16string(caption)});
  }
};
