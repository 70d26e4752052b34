#pragma once
#include <string>
#include <string_view>

// The output name proposed for an input file name (without folder): everything from the
// first dot on is replaced by a dot and `extension`, so "report.2024.csv" gives "report.avi".
// A name without a dot stays as it is. The result holds at most 259 characters, the longest
// name a path buffer of 260 with its terminating zero takes.
std::u16string proposedOutputName(std::u16string_view inputName, std::u16string_view extension);
