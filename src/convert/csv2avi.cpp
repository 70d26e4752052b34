#include "convert/csv2avi.h"

#include <utility>

#include "base/path_text.h"
#include "convert/frame_loop.h"
#include "convert/frame_writer.h"
#include "convert/gauge_choice.h"
#include "convert/input_file.h"
#include "input/chart_reader.h"
#include "render/gauge_frame.h"

namespace fs = std::filesystem;

namespace {

// Frames in the writer's hands at once: one drawn while the other is written.
constexpr int kFramesInFlight = 2;

// The file's column that holds the rows' moments, from 1; 0 without one. It is no gauge.
int timeColumnOf(const VideoOptions& video) {
  return video.timeLine ? video.timeLine->column.column : 0;
}

// Draws and writes the frames; every frame drawn is written, in order, also after Stop.
LoopEnd writeFrames(ChartReader& rows, long long inputSize, const VideoOptions& video,
                    GaugeFrame& frame, FrameWriter& writer, RunState& state,
                    std::string* err) {
  ChosenValues chosen(rows.header(), video.gauges, timeColumnOf(video));
  const LoopEnd end = video.timeLine ? drawTimedFrames(rows, inputSize, video.timing,
                                                       *video.timeLine, std::move(chosen), frame,
                                                       writer, state)
                                     : drawFrames(rows, inputSize, video.timing,
                                                  std::move(chosen), frame, writer, state);
  if (!writer.finish(err)) return LoopEnd::WriteFailed;
  return end;
}

// Tells the user how the run ended, and returns it for the front-end.
RunOutcome reported(FrontEnd& ui, RunOutcome outcome) {
  ui.report(outcome);
  return outcome;
}

// Creates the output file and its stream. Null, with what failed and why, when the run
// cannot go on.
std::unique_ptr<VideoOutput> openVideo(const ByteSinkFactory& makeSink, const fs::path& output,
                                       const VideoOptions& video, const VideoShape& shape,
                                       Failure* failure, std::string* err) {
  std::unique_ptr<ByteSink> sink = makeSink(output, err);
  if (!sink) {
    *failure = Failure::CreateOutput;
    return nullptr;
  }
  std::unique_ptr<VideoOutput> out = video.makeOutput(std::move(sink), shape, err);
  if (!out) *failure = Failure::CreateStream;
  return out;
}

// The stream format, then the frames, then the closed file and the message that ends the run.
RunOutcome convertFrames(FrontEnd& ui, RunState& state, ChartReader& rows, long long inputSize,
                         const VideoOptions& options, GaugeFrame& frame,
                         VideoOutput& video, FrameWriter& writer) {
  std::string err;
  if (!video.begin(&err)) {
    const RunOutcome outcome = reported(ui, RunOutcome::failed(Failure::WriteHeader, err));
    std::string ignored;  // the file without its header is what the user needs to know
    video.close(&ignored);
    state.iProgress = 100;
    return outcome;
  }
  writer.writeInto(video, state.iProgress);
  LoopEnd end = writeFrames(rows, inputSize, options, frame, writer, state, &err);
  std::string closeErr;
  if (!video.close(&closeErr) && end != LoopEnd::WriteFailed) {
    end = LoopEnd::WriteFailed;
    err = closeErr;
  }
  state.iProgress = 100;
  RunOutcome outcome = end == LoopEnd::WriteFailed ? RunOutcome::failed(Failure::WriteOutput, err)
                       : state.bAbort              ? RunOutcome::stopped()
                                                   : RunOutcome::finished();
  outcome.onePass = frame.fallback();
  outcome.framesInFile = video.framesInFile();
  if (outcome.kind == RunOutcome::Kind::Stopped) return outcome;  // Stop needs no message
  return reported(ui, std::move(outcome));
}

// An exception amid the frames (no memory, a library's own failure) leaves the file as a
// failed write does: every frame drawn written, then closed so that it plays. What the user
// learns is the exception, which goes on to the front-end; a failed close adds nothing they
// could act on.
void closeAfterException(FrameWriter& writer, VideoOutput& video, RunState& state) {
  std::string ignored;
  writer.finish(&ignored);
  video.close(&ignored);
  state.iProgress = 100;
}

}  // namespace

RunOutcome csv2avi(FrontEnd& ui, RunState& state, const FrameSurfaceFactory& makeSurface,
                   TextEncoding encoding, const ByteSinkFactory& makeSink,
                   const VideoOptions& video) {
  fs::path inputPath, outputPath;
  if (!ui.chooseFiles(inputPath, outputPath)) return RunOutcome::cancelled();

  std::ifstream in;
  std::string err;
  if (!openInputFile(inputPath, &in, &err))
    return reported(ui, RunOutcome::failed(Failure::OpenInput, err));
  if (isSameFile(inputPath, outputPath))
    return reported(ui, RunOutcome::failed(Failure::OutputIsInput, pathText(outputPath)));
  const long long inputSize = measureInput(in);
  ChartReader rows(in, encoding, [&state](std::u16string_view text) { state.appendLog(text); });

  const ChartHeader gauges = chosenHeader(rows.header(), video.gauges, timeColumnOf(video));
  const std::unique_ptr<GaugeFrame> frame =
      GaugeFrame::create(gauges, makeSurface, &err, video.style);
  if (!frame) return reported(ui, RunOutcome::failed(Failure::MakeFrame, err));
  // The writer's frames are made before the file: a run that cannot make them creates none.
  const std::unique_ptr<FrameWriter> writer =
      video.startWriter(frame->width(), frame->height(), frame->rowOrder(), frame->alphaForm(),
                        kFramesInFlight, &err);
  if (!writer) return reported(ui, RunOutcome::failed(Failure::MakeFrame, err));
  Failure failure = Failure::None;
  const VideoShape shape{frame->width(), frame->height(), video.timing.rate, video.start};
  const std::unique_ptr<VideoOutput> out =
      openVideo(makeSink, outputPath, video, shape, &failure, &err);
  if (!out) return reported(ui, RunOutcome::failed(failure, err));
  try {
    return convertFrames(ui, state, rows, inputSize, video, *frame, *out, *writer);
  } catch (...) {
    closeAfterException(*writer, *out, state);
    throw;
  }
}
