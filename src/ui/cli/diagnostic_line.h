#pragma once
#include <string>
#include <string_view>

// The first line of what the command line tells on stderr, in the form compilers give theirs,
// so that a person and a script can tell a warning from an error. The words "warning" and
// "error" stay English in every language: they are what scripts look for. Each line ends
// with its line break.

// "csv2avi: error: TEXT"
std::string errorLine(std::string_view text);

// "csv2avi: WHERE: warning: TEXT", WHERE being the file and the place in it.
std::string warningLine(std::string_view where, std::string_view text);

// "csv2avi: note: TEXT": what the user asked to be told, neither warning nor error.
std::string noteLine(std::string_view text);
