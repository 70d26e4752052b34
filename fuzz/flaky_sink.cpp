/*
 * Passes appends whole to the memory sink, except the one chosen by count, which is cut short and
 * fails.
 */
#include "fuzz/flaky_sink.h"

#include <algorithm>

FlakySink::FlakySink(Faults faults) : memory_(faults.capacity), faults_(faults) {}

bool FlakySink::append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) {
  if (++appends_ != faults_.failingAppend) {
    // An append refused here has still been counted towards failingAppend.
    if (!memory_.append(pieces, err)) return false;
    if (afterAppend) afterAppend(appends_);
    return true;
  }
  // The failing append: what fits of its first bytes goes out, then the error.
  std::uint64_t left = faults_.bytesBeforeFailure;
  for (auto piece : pieces) {
    // With 5 bytes left, pieces of 3 and 4 bytes give 3, then 2.
    const auto n = std::size_t(std::min<std::uint64_t>(left, piece.size()));
    const std::span<const std::uint8_t> part = piece.first(n);
    if (!memory_.append(std::span(&part, 1), err)) return false;
    left -= n;
  }
  *err = "flaky sink: I/O error in append " + std::to_string(appends_);
  return false;
}
