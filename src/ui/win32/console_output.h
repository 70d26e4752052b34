#pragma once

// Attaches a windowed program to the console of whoever started it, where there is one: its
// text can then be read there, and it receives the console's Ctrl+C. True when it attached.
bool attachToParentConsole();

// True when the program was given a standard output or error of its own: a file, a pipe, a
// console. A windowed program that the desktop started has none.
bool hasStandardOutput();

// The console the command line writes to, for as long as the object lives: UTF-8 text shows
// as such (the console's code page is put back at the end). A windowed program attached to
// its parent's console (attachToParentConsole) writes there where its output is not already
// going to a file or a pipe.
class ConsoleOutput {
 public:
  enum class Source { Own, AttachedParent };
  explicit ConsoleOutput(Source source);
  ~ConsoleOutput();
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

 private:
  unsigned int savedCodePage_ = 0;
};
