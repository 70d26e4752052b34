#pragma once
#include <cstdint>

// The angle, in degrees counter-clockwise as seen, at which a gauge's value sector ends.
// The filled share (value − minimum) / (maximum − minimum) maps startAngle..endAngle linearly,
// in single precision, and is not clamped to the track: values beyond the range run on into
// the open part of the ring. The sector never sweeps more than one full turn either way
// (infinite values give a full turn in their direction), and a gauge whose share is not a
// number — minimum equal to maximum, or a NaN value — ends at startAngle: an empty sector.
float exactValueAngle(float value, std::int32_t minimum, std::int32_t maximum, int startAngle,
                      int endAngle);
// The same angle truncated toward zero to whole degrees.
int valueAngle(float value, std::int32_t minimum, std::int32_t maximum, int startAngle,
               int endAngle);
