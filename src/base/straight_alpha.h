#pragma once
#include <cstddef>
#include <cstdint>

// Frames are drawn with colours premultiplied by alpha; PNG files, the encoded formats and by
// default the AVI hold straight colours, which is how editors read a 32-bit picture. The rule
// is the one Cairo's PNG encoder applies, so both builds write the same bytes for one frame.

// How a finished frame holds its colours.
enum class AlphaForm : std::uint8_t {
  Straight,       // each colour as it is seen where the pixel is opaque
  Premultiplied,  // each colour times the pixel's alpha, as the frame is drawn
};

// One colour byte premultiplied by `alpha`, made straight: colour · 255 / alpha, rounded to
// nearest. A fully transparent pixel has no colour (0); a colour above its alpha, which no
// finished frame holds, comes out as 255.
std::uint8_t straightChannel(std::uint8_t premultiplied, std::uint8_t alpha);

// A pixel of the bytes blue, green, red, alpha in memory, colours made straight. Fully
// transparent and fully opaque pixels come back as they are.
std::uint32_t straightPixel(std::uint32_t premultiplied);

// straightPixel for `count` pixels in place.
void straightenPixels(std::uint32_t* pixels, std::size_t count);

// `count` pixels of the bytes blue, green, red, alpha from `from` to `to`, colours made
// straight and alpha kept. The two may be the same memory.
void straightPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count);
