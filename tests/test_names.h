#pragma once
#include <cctype>
#include <string>
#include <string_view>

// A readable case description made into a name GoogleTest takes for a parameterised test:
// letters and digits kept, everything else an underscore.
inline std::string testNameOf(std::string_view description) {
  std::string name(description);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}
