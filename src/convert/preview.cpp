#include "convert/preview.h"

#include <fstream>

#include "convert/input_file.h"
#include "input/chart_data.h"
#include "render/gauge_frame.h"
#include "render/png_file.h"

namespace {

// The values of data row `row`, counting only records that hold fields, as the video does.
// False, with the number of data rows seen, when the file ends first.
bool findRow(std::istream& in, TextEncoding encoding, long long row, std::vector<float>* values,
             long long* seen) {
  *seen = 0;
  while (in.good()) {
    const CsvRecord record = parseCSV(in, encoding);
    if (record.empty()) continue;
    if (++*seen == row) {
      *values = recordValues(record);
      return true;
    }
  }
  return false;
}

PreviewOutcome failed(Failure failure, std::string reason) {
  return {failure, std::move(reason), 0};
}

}  // namespace

PreviewOutcome writePreview(const std::filesystem::path& input, TextEncoding encoding,
                            long long row, const std::filesystem::path& png,
                            const FrameSurfaceFactory& makeSurface) {
  std::ifstream in;
  std::string err;
  if (!openInputFile(input, &in, &err)) return failed(Failure::OpenInput, err);
  const ChartHeader header =
      readHeaderRows(in, removeBOM(in), [](std::u16string_view) {}, encoding);
  std::vector<float> values;
  long long rows = 0;
  if (!findRow(in, encoding, row, &values, &rows))
    return {Failure::NoSuchRow, "the file has " + std::to_string(rows) + " data rows", rows};
  std::unique_ptr<GaugeFrame> frame = GaugeFrame::create(header, makeSurface, &err);
  if (!frame) return failed(Failure::MakeFrame, err);
  frame->paint(values);
  if (!writePng(frame->surface(), png, &err)) return failed(Failure::WriteOutput, err);
  return {};
}
