#pragma once
#include <cstddef>
#include <cstdint>

// Frames hold colours premultiplied by alpha; PNG files hold straight colours. The rule is
// the one Cairo's PNG encoder applies, so both builds write the same bytes for one frame.

// One colour byte premultiplied by `alpha`, made straight: colour · 255 / alpha, rounded to
// nearest. A fully transparent pixel has no colour (0); a colour above its alpha, which no
// finished frame holds, comes out as 255.
std::uint8_t straightChannel(std::uint8_t premultiplied, std::uint8_t alpha);

// `count` pixels of the bytes blue, green, red, alpha from `from` to `to`, colours made
// straight and alpha kept. The two may be the same memory.
void straightPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count);
