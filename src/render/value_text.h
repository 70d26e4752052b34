#pragma once
#include <cstdint>
#include <string>

// The decimal places a value text can show at most; a float has at most 149 fractional
// digits that are not zero, so a larger count would only add zeros.
constexpr std::int32_t kMaxDecimalPlaces = 200;

// A gauge's value written in fixed notation with `decimalPlaces` digits after the point, as
// C's "%.*f" writes the value widened to double: correctly rounded, no point at 0 places, 6
// places when the count is negative, "inf", "-inf" or "nan" for those values. Never depends
// on the process locale.
std::u16string valueText(float value, std::int32_t decimalPlaces);
