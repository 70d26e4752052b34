#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The rules of who may include whom (src/include_rules.txt), and the check of one source file
// against them.
struct IncludeRules {
  // For each layer's folder (below src/), the folders it may include besides its own.
  std::map<std::string, std::vector<std::string>> layers;
  // For each system header prefix, the folders or "*suffix" file names that may include it.
  std::map<std::string, std::vector<std::string>> headers;
};

// False with the offending line in `err` when a line of `text` is not a rule or a comment.
bool parseIncludeRules(const std::string& text, IncludeRules* rules, std::string* err);

// What in one source file breaks the rules: one line for each include of a layer above its
// own or of a header outside its place, and one when the file lies in no layer. `path` is
// relative to src/ ("render/cairo/png_file.cpp"); `text` is the file's contents.
std::vector<std::string> includeViolations(const IncludeRules& rules, const std::string& path,
                                           const std::string& text);
