#include "convert/preview.h"

#include <fstream>

#include "convert/input_file.h"
#include "input/chart_data.h"
#include "render/gauge_frame.h"
#include "render/png_file.h"

namespace {

// The values of data row `row`, counting only records that hold fields, as the video does.
bool findRow(std::istream& in, long long row, std::vector<float>* values, std::string* err) {
  long long seen = 0;
  while (in.good()) {
    const CsvRecord record = parseCSV(in);
    if (record.empty()) continue;
    if (++seen == row) {
      *values = recordValues(record);
      return true;
    }
  }
  *err = "the file has " + std::to_string(seen) + " data rows, not " + std::to_string(row);
  return false;
}

}  // namespace

bool writePreview(const std::filesystem::path& input, long long row,
                  const std::filesystem::path& png, const FrameSurfaceFactory& makeSurface,
                  std::string* err) {
  std::ifstream in;
  if (!openInputFile(input, &in, err)) return false;
  const ChartHeader header = readHeaderRows(in, removeBOM(in), [](std::u16string_view) {});
  std::vector<float> values;
  if (!findRow(in, row, &values, err)) return false;
  std::unique_ptr<GaugeFrame> frame = GaugeFrame::create(header, makeSurface, err);
  if (!frame) return false;
  frame->paint(values);
  return writePng(frame->surface(), png, err);
}
