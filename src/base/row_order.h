#pragma once
#include <cstdint>

// The order in which a picture's rows lie in memory.
enum class RowOrder : std::uint8_t { TopDown, BottomUp };
