#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A colour as a person sees it, each channel 0 to 255.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

std::string textOf(Rgb colour);  // "(230,160,40)"
// The largest difference of one channel between the two.
int levelsApart(Rgb a, Rgb b);

// One picture as ffmpeg decodes a PNG file: top-down rows of blue, green, red, alpha, the
// colours straight (as PNG files hold them).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;

  Rgb colourAt(int x, int y) const;
  int alphaAt(int x, int y) const;
};

// False with a reason when the file does not decode to one picture of `width` × `height`.
bool readPicture(const std::filesystem::path& png, int width, int height, Picture* picture,
                 std::string* err);
