#include "convert/preview.h"

#include <fstream>

#include "convert/input_file.h"
#include "input/chart_reader.h"
#include "render/gauge_frame.h"
#include "render/png_file.h"

namespace {

// The values of data row `row`, counting the rows as the video makes frames of them. False,
// with the number of data rows seen, when the file ends first.
bool findRow(ChartReader& rows, long long row, std::vector<float>* values, long long* seen) {
  *seen = 0;
  while (const std::optional<ChartRow> read = rows.nextRow()) {
    if (++*seen == row) {
      *values = read->values().values;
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
                            const FrameSurfaceFactory& makeSurface, const FrameStyle& style) {
  std::ifstream in;
  std::string err;
  if (!openInputFile(input, &in, &err)) return failed(Failure::OpenInput, err);
  ChartReader reader(in, encoding);
  std::vector<float> values;
  long long rows = 0;
  if (!findRow(reader, row, &values, &rows))
    return {Failure::NoSuchRow, "the file has " + std::to_string(rows) + " data rows", rows};
  std::unique_ptr<GaugeFrame> frame = GaugeFrame::create(reader.header(), makeSurface, &err, style);
  if (!frame) return failed(Failure::MakeFrame, err);
  frame->paint(values);
  if (!writePng(frame->surface(), png, &err)) return failed(Failure::WriteOutput, err);
  return {};
}
