#pragma once

// A pixel rectangle: columns left..right-1 and rows top..bottom-1, y growing downwards.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};
