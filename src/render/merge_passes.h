#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

// The finished pixel of a drawing of both passes at once: colour from red and green (the colour
// pass's blue equals its red, its colours being grey), alpha from blue.
inline std::uint32_t mergedPixel(std::uint32_t drawn) {
  if constexpr (std::endian::native == std::endian::little) {
    // A word is blue | green << 8 | red << 16 | alpha << 24.
    return (drawn << 24) | (drawn & 0x00FFFF00) | ((drawn >> 16) & 0xFF);
  } else {
    // A word is blue << 24 | green << 16 | red << 8 | alpha.
    return ((drawn >> 24) & 0xFF) | (drawn & 0x00FFFF00) | ((drawn & 0xFF00) << 16);
  }
}

// The finished pixel of the two drawings of both passes at once: colour from red and green of
// the one, blue from red of the other (mkList::Channels), alpha from blue.
inline std::uint32_t mergedPixel(std::uint32_t redGreen, std::uint32_t blueGreen) {
  if constexpr (std::endian::native == std::endian::little)
    return (redGreen << 24) | (redGreen & 0x00FFFF00) | ((blueGreen >> 16) & 0xFF);
  else
    return ((redGreen >> 24) & 0xFF) | (redGreen & 0x00FFFF00) | ((blueGreen & 0xFF00) << 16);
}

// The pixel as drawn from its finished one: the drawing's fourth byte, the same in every pixel
// drawn, is `fourth` (in place, the other bytes zero).
inline std::uint32_t drawnPixel(std::uint32_t merged, std::uint32_t fourth) {
  if constexpr (std::endian::native == std::endian::little)
    return (merged >> 24) | (merged & 0x00FFFF00) | fourth;
  else
    return (merged << 24) | (merged & 0x00FFFF00) | fourth;
}

// The pixel of the drawing that keeps the colour pass's blue in red, from its finished one.
inline std::uint32_t drawnBlueGreen(std::uint32_t merged, std::uint32_t fourth) {
  if constexpr (std::endian::native == std::endian::little)
    return (merged >> 24) | (merged & 0xFF00) | ((merged & 0xFF) << 16) | fourth;
  else
    return (merged << 24) | (merged & 0x00FF0000) | ((merged >> 16) & 0xFF00) | fourth;
}

// Whether a finished pixel's blue differs from its red: a drawing of red and green alone
// cannot give it.
inline bool blueUnlikeRed(std::uint32_t merged) {
  if constexpr (std::endian::native == std::endian::little)
    return ((merged ^ (merged >> 16)) & 0xFF) != 0;
  else
    return ((merged ^ (merged >> 16)) & 0xFF00) != 0;
}

// mergedPixel for `count` pixels.
void mergePasses(const std::uint32_t* drawn, std::size_t count, std::uint32_t* out);

// drawnPixel for `count` pixels.
void drawnPixels(const std::uint32_t* merged, std::size_t count, std::uint32_t fourth,
                 std::uint32_t* out);

// Whether eight pixels drawn are those of eight finished ones (drawnPixel with `fourth`).
bool sameAsDrawn(const std::uint32_t* drawn, const std::uint32_t* merged, std::uint32_t fourth);
