#include "convert/preview.h"

#include <fstream>

#include "convert/film_overlay.h"
#include "convert/input_file.h"
#include "convert/moment_clock.h"
#include "input/chart_reader.h"
#include "render/gauge_frame.h"
#include "render/png_file.h"

namespace {

// The values of data row `row`, counting the rows as the video makes frames of them. False,
// with the number of data rows seen, when the file ends first.
bool findRow(ChartReader& rows, long long row, RowValues* values, long long* seen) {
  *seen = 0;
  while (const std::optional<ChartRow> read = rows.nextRow()) {
    if (++*seen == row) {
      *values = read->values();
      return true;
    }
  }
  return false;
}

PreviewOutcome failed(Failure failure, std::string reason) {
  return {failure, std::move(reason), 0};
}

// The frame of `values` drawn as the video draws it, into a surface of its own, its colours
// premultiplied as the PNG writer takes them. Null with a reason when a surface cannot be made.
std::unique_ptr<FrameSurface> pictureOf(const ChartHeader& header,
                                        const std::vector<float>& values,
                                        const FrameSurfaceFactory& makeSurface,
                                        const FrameStyle& style, std::string* err) {
  FrameStyle premultiplied = style;
  premultiplied.alpha = AlphaForm::Premultiplied;
  const std::unique_ptr<GaugeFrame> frame =
      GaugeFrame::create(header, makeSurface, err, premultiplied);
  if (!frame) return nullptr;
  std::unique_ptr<FrameSurface> picture = makeSurface(frame->width(), frame->height(), err);
  if (picture) frame->paint(values, picture->pixels());
  return picture;
}

}  // namespace

PreviewOutcome writePreview(const std::filesystem::path& input, TextEncoding encoding,
                            long long row, const std::filesystem::path& png,
                            const FrameSurfaceFactory& makeSurface, const FrameStyle& style,
                            const GaugeChoice& gauges) {
  std::ifstream in;
  std::string err;
  if (!openInputFile(input, &in, &err)) return failed(Failure::OpenInput, err);
  ChartReader reader(in, encoding);
  RowValues values;
  long long rows = 0;
  if (!findRow(reader, row, &values, &rows))
    return {Failure::NoSuchRow, "the file has " + std::to_string(rows) + " data rows", rows};
  ChosenValues(reader.header(), gauges, 0).choose(values);
  const std::unique_ptr<FrameSurface> picture = pictureOf(
      chosenHeader(reader.header(), gauges, 0), values.values, makeSurface, style, &err);
  if (!picture) return failed(Failure::MakeFrame, err);
  if (!writePng(*picture, png, &err)) return failed(Failure::WriteOutput, err);
  return {};
}

PreviewOutcome writePreviewAt(const std::filesystem::path& input, TextEncoding encoding,
                              const PreviewMoment& at, const std::filesystem::path& png,
                              const FrameSurfaceFactory& makeSurface, const FrameStyle& style,
                              const FilmPicture* film, const GaugeChoice& gauges) {
  std::ifstream in;
  std::string err;
  if (!openInputFile(input, &in, &err)) return failed(Failure::OpenInput, err);
  ChartReader reader(in, encoding);
  const int timeColumn = at.column.column;
  TimedRows rows(reader, at.column, at.rowInterval, at.glide, 0,
                 ChosenValues(reader.header(), gauges, timeColumn));
  const std::atomic<int> never{0};
  // One frame, frame 0 of a clock that starts at the moment.
  const std::vector<float> values =
      *rows.valuesAt(MomentClock(at.moment - at.offset, FrameRate{}), 0, never);
  const std::unique_ptr<FrameSurface> picture = pictureOf(
      chosenHeader(reader.header(), gauges, timeColumn), values, makeSurface, style, &err);
  if (!picture) return failed(Failure::MakeFrame, err);
  if (!film) {
    if (!writePng(*picture, png, &err)) return failed(Failure::WriteOutput, err);
    return {};
  }
  const std::unique_ptr<FrameSurface> laid = overlayOnFilm(*picture, *film, makeSurface, &err);
  if (!laid) return failed(Failure::MakeFrame, err);
  if (!writePng(*laid, png, &err)) return failed(Failure::WriteOutput, err);
  return {};
}
