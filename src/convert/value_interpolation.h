#pragma once
#include <vector>

#include "convert/frame_timing.h"
#include "input/row_values.h"

// The values shown `phase` of the way (0 to below 1) from the row `from` to the next row `to`
// (null after the last row). Hold: `from`'s values. Linear: each gauge's value on the straight
// line between the two rows, where both give a number for it; any other gauge holds its value
// from `from`. At phase 0 the values are `from`'s exactly; the result has as many values as
// `from`.
std::vector<float> valuesBetween(const RowValues& from, const RowValues* to, double phase,
                                 Interpolation interpolation);
