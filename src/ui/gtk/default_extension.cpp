/*
 * Looks for a dot in the last component and extends a copy.
 */
#include "ui/gtk/default_extension.h"

#include <string>

std::filesystem::path withDefaultExtension(const std::filesystem::path& chosen,
                                           std::string_view extension) {
  const std::string name = chosen.filename().native();
  // A path ending in a slash has an empty name and stays unchanged.
  if (name.empty() || name.find('.') != std::string::npos) return chosen;
  std::filesystem::path withExtension = chosen;
  withExtension += ".";
  withExtension += std::string(extension);
  return withExtension;
}
