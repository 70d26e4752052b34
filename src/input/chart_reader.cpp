/*
 * Takes records off one stream in file order: the constructor consumes the mark and the header,
 * and nextRow goes on from there. Both read through readRecord, so its count runs on across them
 * and the first data row is record 5.
 */
#include "input/chart_reader.h"

#include "input/mylib.h"

namespace {

void echoRow(const CsvRecord& row, const LogSink& log) {
  if (!log) return;
  for (const std::u16string& field : row) log(field + u",");
  log(u"\n");
}

std::vector<std::int32_t> wholeNumbersOf(const CsvRecord& row) {
  std::vector<std::int32_t> numbers;
  numbers.reserve(row.size());
  for (const std::u16string& field : row) numbers.push_back(safe_stoi(field));
  return numbers;
}

}  // namespace

// Once the stream is not good it stays so: a header row not read leaves every later one
// unread, and echoes nothing.
ChartReader::ChartReader(std::istream& in, TextEncoding encoding, const LogSink& log)
    : in_(in), encoding_(encoding) {
  if (removeBOM(in_) && log) log(u"BOMあり\n");
  for (CsvRecord& row : headerRecords_) {
    if (!in_.good()) break;
    row = readRecord();
    echoRow(row, log);
  }
  header_ = {headerRecords_[0], wholeNumbersOf(headerRecords_[1]),
             wholeNumbersOf(headerRecords_[2]), wholeNumbersOf(headerRecords_[3])};
}

std::optional<ChartRow> ChartReader::nextRow() {
  // After a final line break the stream is still good, so one more record is read; it has no
  // fields, is dropped, and the loop ends.
  while (in_.good()) {
    CsvRecord record = readRecord();
    if (!record.empty()) return ChartRow{records_, std::move(record)};
  }
  return std::nullopt;
}

long long ChartReader::position() const {
  return in_.good() ? static_cast<long long>(in_.tellg()) : -1;
}

CsvRecord ChartReader::readRecord() {
  ++records_;
  return parseCSV(in_, encoding_);
}
