#pragma once
#include <cstddef>
#include <string_view>

// The UTF-16 units of a one-line text worth handing to a text box: thousands of characters
// on either side of its middle, far more than the widest box of the chart (200 pixels) shows.
// Laid out whole, a label of megabytes would take gigabytes and minutes in every frame.
constexpr std::size_t kMaxVisibleUnits = 4096;

// What a text box shows of `text`: the text up to its first NUL, as a text drawn to its
// terminating NUL ends there on every platform; of that, the middle kMaxVisibleUnits units, or
// all of it when it is no longer, cut between characters, never inside a surrogate pair. A
// text centred in its box shows its middle; the piece kept is centred on the middle character
// rather than on the whole text's, which is the same place unless the two halves of a text
// that long differ in width.
std::u16string_view visiblePart(std::u16string_view text);
