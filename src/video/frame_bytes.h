#pragma once
#include <cstddef>
#include <cstdint>

#include "base/row_order.h"
#include "base/straight_alpha.h"

// One frame's pixels where they lie: `rows` rows of `rowBytes` bytes each, one after another
// without gaps, in the given order. A bottom-up frame is stored as it is; a top-down frame's
// rows are stored last row first, so that the file always holds bottom-up rows. An AVI keeps
// the colours in the frame's form; a format that stores straight colours makes them straight.
struct FrameBytes {
  const std::uint8_t* data = nullptr;
  std::size_t rowBytes = 0;
  int rows = 0;
  RowOrder order = RowOrder::BottomUp;
  AlphaForm alpha = AlphaForm::Premultiplied;

  std::size_t size() const { return rowBytes * std::size_t(rows); }
};
