// The chart data file's reader on arbitrary bytes, in both encodings: the byte order mark,
// the header rows, every data record and its values as the run reads them, and the check
// that warns about the file.
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include "fuzz/finding.h"
#include "input/chart_check.h"
#include "input/chart_reader.h"

namespace {

std::size_t textUnits(const CsvRecord& record) {
  std::size_t units = 0;
  for (const std::u16string& field : record) units += field.size();
  return units;
}

// Reads the file as the run does and returns how many frames it makes. Every row takes
// bytes or ends the input and comes after the one before, and no byte decodes to more than
// one UTF-16 unit.
long long readAsTheRunDoes(const std::string& bytes, TextEncoding encoding) {
  std::istringstream in(bytes, std::ios::binary);
  std::size_t units = 0;
  ChartReader reader(in, encoding);
  for (const CsvRecord& record : reader.headerRecords()) units += textUnits(record);
  long long frames = 0;
  long long lastRecord = kHeaderRows;
  while (!reader.atEnd()) {
    const long long before = reader.position();
    const std::optional<ChartRow> row = reader.nextRow();
    require(reader.atEnd() || reader.position() > before, "a record that takes no byte");
    if (!row) continue;
    require(row->record > lastRecord, "a row that does not follow the one before");
    lastRecord = row->record;
    units += textUnits(row->fields);
    ++frames;
    const RowValues values = row->values();
    require(values.values.size() == row->fields.size() &&
                values.numeric.size() == row->fields.size(),
            "one value per field");
  }
  require(units <= bytes.size(), "more text units than bytes");
  return frames;
}

// The warnings come in file order, NoDataRow last and only when no record makes a frame.
void checkWarnings(const std::string& bytes, TextEncoding encoding, long long frames) {
  std::istringstream in(bytes, std::ios::binary);
  std::pair<long long, int> last{0, 0};
  bool noDataRow = false;
  checkChartData(in, encoding, [&](const ChartWarning& w) {
    require(!noDataRow, "a warning after NoDataRow");
    if (w.kind == ChartWarning::Kind::NoDataRow) {
      noDataRow = true;
      return;
    }
    require(w.row >= 1, "a warning about a cell or row without its row");
    // A warning about a whole row (column 0) follows those about its cells.
    const std::pair<long long, int> at{w.row, w.column == 0 ? 1 << 30 : w.column};
    require(at >= last, "warnings out of file order at row " + std::to_string(w.row));
    last = at;
  });
  require(noDataRow == (frames == 0), "NoDataRow disagrees with the frames the run makes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp932})
    checkWarnings(bytes, encoding, readAsTheRunDoes(bytes, encoding));
  return 0;
}
