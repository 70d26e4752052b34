/*
 * Parses the include rules from text and checks the include lines of one source file against them.
 * The file's path decides its layer; quoted includes are then judged by layer and angle-bracket
 * ones by header prefix. Both judges return an empty string for an allowed include and the reason
 * otherwise, which becomes a message with path and line number.
 */
#include "tests/include_rules.h"

#include <regex>
#include <sstream>

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The deepest layer whose folder holds `path`; empty when none does.
std::string layerOf(const IncludeRules& rules, const std::string& path) {
  // The added slash keeps a layer "render" from claiming "renderer/a.cpp". With layers "render"
  // and "render/cairo", a file below the latter belongs to it, the longer name.
  std::string found;
  for (const auto& [folder, allowed] : rules.layers)
    if (startsWith(path, folder + "/") && folder.size() > found.size()) found = folder;
  return found;
}

// A place such as "*_file.cpp" is matched against the end of the path, any other against the layer
// itself or a layer above it.
bool inPlace(const std::string& path, const std::string& layer, const std::string& place) {
  if (startsWith(place, "*")) return endsWith(path, place.substr(1));
  return layer == place || startsWith(layer, place + "/");
}

std::string layerInclude(const IncludeRules& rules, const std::string& path,
                         const std::string& layer, const std::string& header) {
  if (startsWith(header, "tests/"))
    return endsWith(path, "_test.cpp") ? "" : "only a test includes " + header;
  const std::string target = layerOf(rules, header);
  if (target.empty()) return "includes " + header + ", which lies in no layer";
  if (target == layer) return "";
  // `at` cannot throw, as `layer` is a key that layerOf found. The match is exact: permission for
  // "render" does not cover a separate layer "render/cairo".
  for (const std::string& allowed : rules.layers.at(layer))
    if (allowed == target) return "";
  return "layer " + layer + " includes " + header + " of layer " + target;
}

std::string systemInclude(const IncludeRules& rules, const std::string& path,
                          const std::string& layer, const std::string& header) {
  // The first matching prefix in the map's sorted order decides alone, so a shorter prefix comes
  // before a longer one that extends it. A header that matches none may be included anywhere.
  for (const auto& [prefix, places] : rules.headers) {
    if (!startsWith(header, prefix)) continue;
    for (const std::string& place : places)
      if (inPlace(path, layer, place)) return "";
    return "includes <" + header + "> outside its place";
  }
  return "";
}

}  // namespace

bool parseIncludeRules(const std::string& text, IncludeRules* rules, std::string* err) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Without a '#', find gives npos and substr keeps the whole line.
    const std::vector<std::string> words = wordsOf(line.substr(0, line.find('#')));
    if (words.empty()) continue;
    if (words.size() < 2 || !endsWith(words[1], ":") ||
        (words[0] != "layer" && words[0] != "header")) {
      *err = line;
      return false;
    }
    auto& table = words[0] == "layer" ? rules->layers : rules->headers;
    // "layer render: base" stores {"base"} under "render". A second rule for the same name
    // replaces the first, and rules read before a bad line stay in `rules`.
    table[words[1].substr(0, words[1].size() - 1)] = {words.begin() + 2, words.end()};
  }
  return true;
}

std::vector<std::string> includeViolations(const IncludeRules& rules, const std::string& path,
                                           const std::string& text) {
  const std::string layer = layerOf(rules, path);
  if (layer.empty()) return {path + ": lies in no layer"};
  // Group 1 is the opening quote or bracket, which picks the judge, and group 2 the header's path.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> found;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string why = m[1] == "\"" ? layerInclude(rules, path, layer, m[2])
                                         : systemInclude(rules, path, layer, m[2]);
    if (!why.empty()) found.push_back(path + ":" + std::to_string(number) + ": " + why);
  }
  return found;
}
