#pragma once
#include <vector>

#include "input/parseCSV.h"

// One data row's values as the frame draws them: one float per field, in column order,
// neither padded nor cut; a field without a number is drawn as 0. `numeric` tells which
// fields give a finite number, the only values a gauge glides between.
struct RowValues {
  std::vector<float> values;
  std::vector<bool> numeric;
};

// The values of a data row's fields.
RowValues rowValuesOf(const CsvRecord& fields);
