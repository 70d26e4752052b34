#include "convert/csv2avi.h"

#include <optional>

#include "convert/input_file.h"
#include "convert/messages.h"
#include "convert/shared_state.h"
#include "input/chart_data.h"
#include "render/gauge_frame.h"
#include "video/avi_writer.h"

namespace fs = std::filesystem;

namespace {

// How the frame loop ended, for the message that follows the closed file.
enum class LoopEnd { InputDone, Stopped, WriteFailed };

FrameBytes frameBytesOf(const GaugeFrame& frame) {
  const FrameSurface& s = frame.surface();
  return {reinterpret_cast<const std::uint8_t*>(s.pixels()), std::size_t(s.width()) * 4,
          s.height(), s.rowOrder()};
}

// Percent of the input read; past the end the stream cannot tell its position, and all of
// the input counts as read.
int progressOf(std::ifstream& in, long long inputSize) {
  const long long position = in.good() ? static_cast<long long>(in.tellg()) : inputSize;
  if (inputSize <= 0 || position < 0) return 100;
  return static_cast<int>(position * 100 / inputSize);
}

// One frame per record that holds fields, until the input ends, Stop is pressed or a frame
// cannot be written.
LoopEnd writeFrames(std::ifstream& in, long long inputSize, GaugeFrame& frame, AviWriter& avi,
                    std::string* err) {
  while (in.good()) {
    if (bAbort) return LoopEnd::Stopped;
    const CsvRecord record = parseCSV(in);
    if (!record.empty()) {
      frame.paint(recordValues(record));
      if (!avi.writeFrame(frameBytesOf(frame), err)) return LoopEnd::WriteFailed;
    }
    iProgress = progressOf(in, inputSize);
  }
  return LoopEnd::InputDone;
}

// Creates the output with its one stream and format, telling the user what failed. Null when
// the run cannot go on.
std::optional<AviWriter> openVideo(FrontEnd& ui, const fs::path& output, int width, int height) {
  std::string err;
  std::optional<AviWriter> avi = AviWriter::open(output, &err);
  if (!avi) {
    ui.showMessage(message::kCannotOpenOutput, message::kCaptionError, err);
    return std::nullopt;
  }
  if (!avi->createStream(makeStreamInfo(width, height), &err)) {
    std::string ignored;  // the stream's failure is what the user needs to know
    avi->close(&ignored);
    ui.showMessage(message::kCannotCreateStream, message::kCaptionError, err);
    return std::nullopt;
  }
  return avi;
}

// The frames, then the closed file and the message that ends the run.
void convertFrames(FrontEnd& ui, std::ifstream& in, long long inputSize, GaugeFrame& frame,
                   AviWriter& avi) {
  std::string err;
  LoopEnd end = LoopEnd::WriteFailed;
  const bool headerWritten =
      avi.setFormat(makeBitmapInfoHeader(frame.width(), frame.height()), &err);
  if (!headerWritten) {
    ui.showMessage(message::kCannotWriteHeader, message::kCaptionError, err);
  } else {
    end = writeFrames(in, inputSize, frame, avi, &err);
  }
  std::string closeErr;
  if (!avi.close(&closeErr) && end != LoopEnd::WriteFailed && headerWritten) {
    end = LoopEnd::WriteFailed;
    err = closeErr;
  }
  iProgress = 100;
  if (!headerWritten) return;
  if (end == LoopEnd::WriteFailed) {
    ui.showMessage(message::kCannotWriteVideo, message::kCaptionError, err);
  } else if (!bAbort) {
    ui.showMessage(message::kFinished, message::kCaptionFinished, {});
  }
}

}  // namespace

int csv2avi(FrontEnd& ui) {
  fs::path inputPath, outputPath;
  if (!ui.chooseFiles(inputPath, outputPath)) return 0;

  std::ifstream in;
  std::string err;
  if (!openInputFile(inputPath, &in, &err)) {
    ui.showMessage(message::kCannotOpenInput, message::kCaptionOk, err);
    return 0;
  }
  if (isSameFile(inputPath, outputPath)) {
    ui.showMessage(message::kOutputIsInput, message::kCaptionError, outputPath.string());
    return 0;
  }
  const long long inputSize = measureInput(in);
  const ChartHeader header = readHeaderRows(in, removeBOM(in), appendLog);

  const std::unique_ptr<GaugeFrame> frame = GaugeFrame::create(header, &err);
  if (!frame) {
    ui.showMessage(message::kCannotMakeFrame, message::kCaptionError, err);
    return 0;
  }
  std::optional<AviWriter> avi = openVideo(ui, outputPath, frame->width(), frame->height());
  if (!avi) return 0;
  convertFrames(ui, in, inputSize, *frame, *avi);
  return 0;
}
