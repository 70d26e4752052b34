#include "input/chart_data.h"

#include "input/mylib.h"

namespace {

void echoRow(const CsvRecord& row, const LogSink& log) {
  for (const std::u16string& field : row) log(field + u",");
  log(u"\n");
}

// A row is read only while the stream is good; one that is not read leaves its list empty
// and echoes nothing. Once the stream is not good, it stays so, and every later row is skipped.
void readRow(std::istream& in, TextEncoding encoding, const LogSink& log, CsvRecord& row) {
  if (!in.good()) return;
  row = parseCSV(in, encoding);
  echoRow(row, log);
}

void readNumberRow(std::istream& in, TextEncoding encoding, const LogSink& log,
                   std::vector<std::int32_t>& numbers) {
  CsvRecord row;
  readRow(in, encoding, log, row);
  numbers.reserve(row.size());
  for (const std::u16string& field : row) numbers.push_back(safe_stoi(field));
}

}  // namespace

ChartHeader readHeaderRows(std::istream& in, bool hadBOM, const LogSink& log,
                           TextEncoding encoding) {
  ChartHeader header;
  if (hadBOM) log(u"BOMあり\n");
  readRow(in, encoding, log, header.labels);
  readNumberRow(in, encoding, log, header.minValues);
  readNumberRow(in, encoding, log, header.maxValues);
  readNumberRow(in, encoding, log, header.precisions);
  return header;
}

std::vector<float> recordValues(const CsvRecord& record) {
  std::vector<float> values;
  values.reserve(record.size());
  for (const std::u16string& field : record) values.push_back(safe_stof(field));
  return values;
}
