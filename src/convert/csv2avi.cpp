#include "convert/csv2avi.h"

#include <optional>

#include "base/path_text.h"
#include "convert/frame_writer.h"
#include "convert/input_file.h"
#include "convert/messages.h"
#include "input/chart_data.h"
#include "render/incremental_gauge_frame.h"
#include "video/avi_writer.h"

namespace fs = std::filesystem;

namespace {

// How the frame loop ended, for the message that follows the closed file.
enum class LoopEnd { InputDone, Stopped, WriteFailed };

// Frames in the writer's hands at once: one drawn while the other is written.
constexpr int kFramesInFlight = 2;

// Percent of the input read; past the end the stream cannot tell its position, and all of
// the input counts as read.
int progressOf(std::ifstream& in, long long inputSize) {
  const long long position = in.good() ? static_cast<long long>(in.tellg()) : inputSize;
  if (inputSize <= 0 || position < 0) return 100;
  return static_cast<int>(position * 100 / inputSize);
}

// One frame per record that holds fields, until the input ends, Stop is pressed or a frame
// cannot be written. The writer writes each frame while the next is drawn.
LoopEnd drawFrames(std::ifstream& in, TextEncoding encoding, long long inputSize,
                   IncrementalGaugeFrame& frame, FrameWriter& writer, RunState& state) {
  while (in.good()) {
    if (state.bAbort) return LoopEnd::Stopped;
    const CsvRecord record = parseCSV(in, encoding);
    if (!record.empty()) {
      std::uint32_t* pixels = writer.nextBuffer();
      if (!pixels) return LoopEnd::WriteFailed;
      frame.paint(recordValues(record), pixels);
      writer.submit(pixels);
    }
    state.iProgress = progressOf(in, inputSize);
  }
  return LoopEnd::InputDone;
}

// Draws and writes the frames; every frame drawn is written, in order, also after Stop.
LoopEnd writeFrames(std::ifstream& in, TextEncoding encoding, long long inputSize,
                    IncrementalGaugeFrame& frame, FrameWriter& writer, RunState& state,
                    std::string* err) {
  const LoopEnd end = drawFrames(in, encoding, inputSize, frame, writer, state);
  if (!writer.finish(err)) return LoopEnd::WriteFailed;
  return end;
}

// Creates the output with its one stream, telling the user what failed. Null, with what
// failed and why, when the run cannot go on.
std::optional<AviWriter> openVideo(FrontEnd& ui, const ByteSinkFactory& makeSink,
                                   const fs::path& output, int width, int height,
                                   Failure* failure, std::string* err) {
  std::unique_ptr<ByteSink> sink = makeSink(output, err);
  if (!sink) {
    *failure = Failure::CreateOutput;
    ui.showMessage(message::kCannotOpenOutput, message::kCaptionError, *err);
    return std::nullopt;
  }
  std::optional<AviWriter> avi(std::in_place, std::move(sink));
  if (!avi->createStream(makeStreamInfo(width, height), err)) {
    std::string ignored;  // the stream's failure is what the user needs to know
    avi->close(&ignored);
    *failure = Failure::WriteOutput;
    ui.showMessage(message::kCannotCreateStream, message::kCaptionError, *err);
    return std::nullopt;
  }
  return avi;
}

// The stream format, then the frames, then the closed file and the message that ends the run.
RunOutcome convertFrames(FrontEnd& ui, RunState& state, std::ifstream& in, TextEncoding encoding,
                         long long inputSize, IncrementalGaugeFrame& frame, AviWriter& avi) {
  std::string err;
  if (!avi.setFormat(makeBitmapInfoHeader(frame.width(), frame.height()), &err)) {
    ui.showMessage(message::kCannotWriteHeader, message::kCaptionError, err);
    std::string ignored;  // the file without its header is what the user needs to know
    avi.close(&ignored);
    state.iProgress = 100;
    return RunOutcome::failed(Failure::WriteOutput, err);
  }
  const std::unique_ptr<FrameWriter> writer = FrameWriter::start(
      avi, frame.width(), frame.height(), frame.rowOrder(), kFramesInFlight, &err);
  if (!writer) {
    ui.showMessage(message::kCannotMakeFrame, message::kCaptionError, err);
    std::string ignored;  // the frames that could not be made are what the user needs to know
    avi.close(&ignored);
    state.iProgress = 100;
    return RunOutcome::failed(Failure::MakeFrame, err);
  }
  LoopEnd end = writeFrames(in, encoding, inputSize, frame, *writer, state, &err);
  std::string closeErr;
  if (!avi.close(&closeErr) && end != LoopEnd::WriteFailed) {
    end = LoopEnd::WriteFailed;
    err = closeErr;
  }
  state.iProgress = 100;
  if (end == LoopEnd::WriteFailed) {
    ui.showMessage(message::kCannotWriteVideo, message::kCaptionError, err);
    return RunOutcome::failed(Failure::WriteOutput, err);
  }
  if (state.bAbort) return RunOutcome::stopped();
  ui.showMessage(message::kFinished, message::kCaptionFinished, {});
  return RunOutcome::finished();
}

// Tells the user, and returns the failure for the front-end.
RunOutcome fail(FrontEnd& ui, Failure failure, std::u16string_view text,
                std::u16string_view caption, std::string reason) {
  ui.showMessage(text, caption, reason);
  return RunOutcome::failed(failure, std::move(reason));
}

}  // namespace

RunOutcome csv2avi(FrontEnd& ui, RunState& state, const FrameSurfaceFactory& makeSurface,
                   TextEncoding encoding, const ByteSinkFactory& makeSink) {
  fs::path inputPath, outputPath;
  if (!ui.chooseFiles(inputPath, outputPath)) return RunOutcome::cancelled();

  std::ifstream in;
  std::string err;
  if (!openInputFile(inputPath, &in, &err))
    return fail(ui, Failure::OpenInput, message::kCannotOpenInput, message::kCaptionOk, err);
  if (isSameFile(inputPath, outputPath))
    return fail(ui, Failure::OutputIsInput, message::kOutputIsInput, message::kCaptionError,
                pathText(outputPath));
  const long long inputSize = measureInput(in);
  const ChartHeader header = readHeaderRows(
      in, removeBOM(in), [&state](std::u16string_view text) { state.appendLog(text); }, encoding);

  const std::unique_ptr<IncrementalGaugeFrame> frame =
      IncrementalGaugeFrame::create(header, makeSurface, &err);
  if (!frame)
    return fail(ui, Failure::MakeFrame, message::kCannotMakeFrame, message::kCaptionError, err);
  Failure failure = Failure::None;
  std::optional<AviWriter> avi =
      openVideo(ui, makeSink, outputPath, frame->width(), frame->height(), &failure, &err);
  if (!avi) return RunOutcome::failed(failure, err);
  return convertFrames(ui, state, in, encoding, inputSize, *frame, *avi);
}
