/*
 * Reads a PNG file into a BGRA picture of a size the caller states, and gives access to its pixels
 * and a measure of how far two colours lie apart.
 */
#include "tests/editors/picture.h"

#include <algorithm>
#include <cstdlib>

#include "tests/media_probe.h"

std::string textOf(Rgb colour) {
  return "(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
         std::to_string(colour.blue) + ")";
}

int levelsApart(Rgb a, Rgb b) {
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                   std::abs(a.blue - b.blue)});
}

Rgb Picture::colourAt(int x, int y) const {
  // Rows follow each other without padding, 4 bytes a pixel: in a picture 10 wide, pixel (3, 2)
  // starts at byte 92.
  const std::size_t at = 4 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
  return {bgra[at + 2], bgra[at + 1], bgra[at]};
}

int Picture::alphaAt(int x, int y) const {
  return bgra[4 * (std::size_t(y) * std::size_t(width) + std::size_t(x)) + 3];
}

bool readPicture(const std::filesystem::path& png, int width, int height, Picture* picture,
                 std::string* err) {
  std::string bytes;
  if (!decodeFrames(png, &bytes, err)) return false;
  // A 4 x 3 picture must give exactly 48 bytes. `picture` is written only after this check, so a
  // failure leaves it as it was.
  if (bytes.size() != 4 * std::size_t(width) * std::size_t(height)) {
    *err = png.string() + " is not one picture of " + std::to_string(width) + " x " +
           std::to_string(height);
    return false;
  }
  picture->width = width;
  picture->height = height;
  picture->bgra.assign(bytes.begin(), bytes.end());
  return true;
}
