/*
 * Cuts the name to 259 units before the search, so a later dot counts as none, and again after
 * appending.
 */
#include "ui/window/proposed_name.h"

namespace {
constexpr std::size_t kMaxName = 259;
}

std::u16string proposedOutputName(std::u16string_view inputName, std::u16string_view extension) {
  std::u16string name(inputName.substr(0, kMaxName));
  const std::size_t dot = name.find(u'.');
  if (dot == std::u16string::npos) return name;
  name.resize(dot + 1);
  name.append(extension);
  return name.substr(0, kMaxName);
}
