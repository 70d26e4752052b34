/*
 * Reads the leading number of each field into a value and a flag.
 */
#include "input/row_values.h"

#include <cmath>

#include "input/mylib.h"

RowValues rowValuesOf(const CsvRecord& fields) {
  RowValues row;
  row.values.reserve(fields.size());
  row.numeric.reserve(fields.size());
  for (const std::u16string& field : fields) {
    const NumberRead<float> read = readLeadingFloat(field);
    row.values.push_back(read.value);
    // Infinity and NaN also end past 0, hence the second test.
    row.numeric.push_back(read.end > 0 && std::isfinite(read.value));
  }
  return row;
}
