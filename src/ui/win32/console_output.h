#pragma once

// The console the command line writes to, for as long as the object lives: UTF-8 text shows
// as such (the console's code page is put back at the end). A windowed program first
// attaches to the console of whoever started it, where its output is not already going to a
// file or a pipe.
class ConsoleOutput {
 public:
  enum class Source { Own, ParentOfWindowedProgram };
  explicit ConsoleOutput(Source source);
  ~ConsoleOutput();
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

 private:
  unsigned int savedCodePage_ = 0;
};
