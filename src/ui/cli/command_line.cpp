#include "ui/cli/command_line.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/long_path.h"
#include "base/path_text.h"
#include "convert/csv2avi.h"
#include "convert/frame_clock.h"
#include "convert/gauge_choice.h"
#include "convert/input_file.h"
#include "convert/preview.h"
#include "convert/run_state.h"
#include "input/chart_check.h"
#include "input/time_column.h"
#include "input/warning_digest.h"
#include "render/gauge_layout.h"
#include "render/platform_frame_surface.h"
#include "ui/cli/arrangement_options.h"
#include "ui/cli/cli_front_end.h"
#include "ui/cli/cli_options.h"
#include "ui/cli/clock_plan.h"
#include "ui/cli/drawing_note.h"
#include "ui/cli/diagnostic_line.h"
#include "ui/cli/disk_room.h"
#include "ui/cli/extension_warning.h"
#include "ui/cli/failure_record.h"
#include "ui/cli/failure_text.h"
#include "ui/cli/file_batch.h"
#include "ui/cli/interrupt.h"
#include "ui/cli/output_target.h"
#include "ui/cli/progress_bar.h"
#include "ui/cli/stream_output.h"
#include "ui/cli/style_choice.h"
#include "ui/cli/style_file.h"
#include "ui/cli/translate.h"
#include "ui/cli/warning_report.h"
#include "ui/cli/written_path.h"
#include "video/avi_file_size.h"
#include "video/encoded_output.h"
#include "video/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kStopped = 130;  // as a shell reports a program ended by Ctrl+C

int fail(const std::string& text) {
  tellFailure(text);
  return kFailed;
}

int usageFailure(const std::string& err) {
  tellFailure(errorLine(err) + cliUsage() + tr("More in csv2avi --help.") + "\n");
  return kUsage;
}

// Runs a step of the command line and returns its exit status; an exception that escapes it
// (no memory, a library's own failure) is told as a failure of what it was `doing`, in the
// exception's words, where it would otherwise end the program without a word.
template <typename Step>
int guarded(const std::string& doing, const Step& step) {
  try {
    return step();
  } catch (const std::bad_alloc& e) {
    return fail(unexpectedFailureText(doing, fill(tr("out of memory ({1})"), {e.what()})));
  } catch (const std::exception& e) {
    return fail(unexpectedFailureText(doing, e.what()));
  } catch (...) {
    return fail(unexpectedFailureText(doing, tr("an exception of unknown kind")));
  }
}

// The one read of the data file before the run: its header, its time column, its warnings
// and rows. Quiet without --strict, as far as the clock needs it.
struct InputCheck {
  CheckedChart chart;
  WarningDigest warnings{WarningReport::kShownPerKind};
};

bool silent(const CliOptions& o) { return o.quiet && !o.strict; }

// A file that cannot be opened is left to the run to report.
InputCheck checkInput(const CliOptions& o) {
  InputCheck check;
  std::ifstream in;
  std::string ignored;
  if (!openInputFile(o.input, &in, &ignored)) return check;
  const CheckExtent extent = silent(o) && !o.clock.asksForTimeLine()
                                 ? CheckExtent::ToTheTimeColumn
                                 : CheckExtent::Whole;
  check.chart = checkChart(in, o.encoding, timeColumnSought(o), extent, &check.warnings);
  return check;
}

int timeColumnOf(const CheckedChart& chart) {
  return chart.timeColumn ? chart.timeColumn->column : 0;
}

// The gauges laid out as the options ask, from the header of the columns chosen (by default
// every column but the time column); none when the file cannot be read (the run tells).
std::optional<GaugeLayout> layoutOf(const CliOptions& o, const CheckedChart& chart) {
  if (!chart.read) return std::nullopt;
  return GaugeLayout(chosenHeader(chart.header, o.choice, timeColumnOf(chart)), o.style);
}

// Why the gauges laid out as the options ask need a frame larger than the drawing makes;
// empty when they do not.
std::string arrangementRefusalFor(const CliOptions& o, const CheckedChart& chart) {
  if (o.style.arrangement == GaugeArrangement{}) return {};
  const std::optional<GaugeLayout> layout = layoutOf(o, chart);
  if (!layout) return {};
  return arrangementRefusal(o.style.arrangement, layout->width(), layout->height());
}

// Warns about what in the style file and the data file will probably not convert as meant,
// and gives the rows that make frames and, with a time column, their moments. False when
// --strict makes the warnings a failure.
bool checkData(const CliOptions& o, const InputCheck& check,
               const std::vector<StyleWarning>& styleWarnings, long long* rows,
               RowTimes* times) {
  if (!check.chart.read) return true;
  *rows = check.chart.rows;
  *times = check.chart.times;
  if (silent(o)) return true;
  for (const StyleWarning& w : styleWarnings) {
    const std::string place = fill("{1}:{2}", {pathText(o.styleFile), std::to_string(w.line)});
    std::fputs(warningLine(place, w.text).c_str(), stderr);
  }
  WarningReport report(o.input, stderr);
  report.add(check.warnings);
  report.finish();
  const long long total = report.total() + (long long)styleWarnings.size();
  if (!o.strict || total == 0) return true;
  fail(errorLine(fill(styleWarnings.empty()
                          ? tr("{1} warnings about the data file; nothing written because of "
                               "--strict")
                          : tr("{1} warnings about the style file and the data file; nothing "
                               "written because of --strict"),
                      {std::to_string(total)})));
  return false;
}

// Warns about a video named by -o with an extension its format's file does not have; true
// when it did. The default name always fits, and a device has no name players go by.
bool warnAboutExtension(const CliOptions& o) {
  if (o.output.empty() || isDeviceOutput(o.output) || (o.quiet && !o.strict)) return false;
  const std::string warning = extensionWarning(o.format, o.output);
  std::fputs(warning.c_str(), stderr);
  return !warning.empty();
}

// Before the first frame: a warning when the AVI will not fit on its disk (a failure under
// --strict), and at the footage's rate a note of its size past 4 GB. The other formats'
// sizes are not known before they are encoded; a device takes any size. False when --strict
// makes the warning a failure.
bool checkRoom(const CliOptions& o, const CheckedChart& chart, const ClockPlan& plan,
               const fs::path& output, long long rows) {
  if (o.format != VideoFormat::Avi || rows <= 0 || isDeviceOutput(output)) return true;
  const std::optional<GaugeLayout> layout = layoutOf(o, chart);
  if (!layout) return true;
  const std::uint64_t frames =
      plan.line ? plan.line->frames : framesOfRows(std::uint64_t(rows), plan.timing);
  const std::uint64_t needed =
      aviFileBytes(frames, {layout->width(), layout->height(), plan.timing.rate, plan.start});
  const std::optional<std::uint64_t> available = freeBytesFor(output);
  if (available && needed > *available) {
    if (!o.quiet) std::fputs(noRoomWarning(output, needed, *available).c_str(), stderr);
    if (o.strict) {
      fail(noRoomStrictError());
      return false;
    }
    return true;
  }
  if (!o.quiet && plan.timing.rate != FrameRate{})
    std::fputs(largeVideoNote(needed).c_str(), stderr);
  return true;
}

// The video the options ask for; the format was checked to be one this build writes.
VideoOptions videoOptionsOf(const CliOptions& o, const ClockPlan& plan) {
  VideoOptions video;
  video.timing = plan.timing;
  video.style = plan.style;
  video.timeLine = plan.line;
  video.start = plan.start;
  video.gauges = o.choice;
  if (o.format != VideoFormat::Avi) video.makeOutput = encodedOutput(o.format).value();
  return video;
}

// The front-end has told how the run ended, except a stop, which the run does not report.
int convert(const CliOptions& o, const ClockPlan& plan, const fs::path& output,
            const FileTurn& turn, RunState& state) {
  ProgressBar bar(state, turn.bar, stderr, turn.label);
  CliFrontEnd ui(o.input, output, bar);
  const RunOutcome outcome = csv2avi(ui, state, createPlatformFrameSurface, o.encoding,
                                     createFileSink, videoOptionsOf(o, plan));
  bar.finish();
  if (o.verbose) std::fputs(drawingNote(outcome).c_str(), stderr);
  switch (outcome.kind) {
    case RunOutcome::Kind::Finished:
      return 0;
    case RunOutcome::Kind::Stopped:
      std::fputs(stoppedText(output).c_str(), stderr);
      return kStopped;
    case RunOutcome::Kind::Failed:
    case RunOutcome::Kind::Cancelled:
      break;
  }
  return kFailed;
}

// The preview of a time line: the frame of its moment, over the film's picture of that
// moment with --footage.
PreviewOutcome previewAt(const CliOptions& o, const ClockPlan& plan, std::string* failure) {
  const TimeLine& line = *plan.line;
  const PreviewMoment at{line.column, line.rowInterval, plan.at, line.offset,
                         {plan.timing.interpolation, line.gap}};
  std::optional<FilmPicture> picture;
  if (plan.film) {
    std::string err;
    picture = filmPictureAt(o.clock.footage, plan.at - plan.filmStart, &err);
    if (!picture) {
      *failure = errorLine(fill(tr("cannot take the film's picture at that moment: {1}"), {err}));
      return {Failure::OpenInput, err, 0};
    }
  }
  return writePreviewAt(o.input, o.encoding, at, o.output, createPlatformFrameSurface,
                        plan.style, picture ? &*picture : nullptr, o.choice);
}

int preview(const CliOptions& o, const ClockPlan& plan, const fs::path& output) {
  CliOptions named = o;
  named.output = output;
  std::string filmFailure;
  const PreviewOutcome outcome =
      plan.line ? previewAt(named, plan, &filmFailure)
                : writePreview(o.input, o.encoding, o.row, output, createPlatformFrameSurface,
                               plan.style, o.choice);
  if (!filmFailure.empty()) return fail(filmFailure);
  if (outcome.failure == Failure::None) {
    printWrittenPath(output);
    return 0;
  }
  return fail(failureText(outcome.failure, outcome.reason,
                          {o.input, output, OutputKind::Image, o.row, outcome.dataRows}));
}

// How planning ended, told: an exit status, or none when the run goes on.
std::optional<int> told(const PlanEnd& end, bool quiet) {
  switch (end.kind) {
    case PlanEnd::Kind::Usage:
      return usageFailure(end.message);
    case PlanEnd::Kind::Failed:
      return fail(end.message);
    case PlanEnd::Kind::Ready:
      if (!quiet) std::fputs(end.message.c_str(), stderr);
      return std::nullopt;
  }
  return std::nullopt;
}

// Warns about the style and the data, and plans the clock.
std::optional<int> planRun(const CliOptions& o, const InputCheck& check,
                           const std::vector<StyleWarning>& styleWarnings, ClockPlan* plan,
                           long long* rows) {
  RowTimes times;
  if (!checkData(o, check, styleWarnings, rows, &times)) return kFailed;
  return told(planClock(o, check.chart.timeColumn, *rows, times, plan), o.quiet);
}

// The style file --style names, its layout laid under the command line's; none without one.
bool readStyle(CliOptions* o, std::optional<StyleFile>* style, std::string* err) {
  if (o->styleFile.empty()) return true;
  *style = readStyleFile(o->styleFile, err);
  if (!*style) return false;
  o->style.arrangement = (*style)->arrangement.over(GaugeArrangement{});
  return readArrangement(o->arrangementWords, &o->style.arrangement, err);
}

// Finds the columns, looks and header rows the style and the options ask for among the
// file's columns. False and a usage error's reason when they name what the file lacks.
bool chooseGauges(std::optional<StyleFile> style, const CheckedChart& chart, CliOptions* o,
                  std::vector<StyleWarning>* warnings, std::string* err) {
  const StyleRequest request{std::move(style), o->gauges, o->colour};
  if (!request.any() || !chart.read) return true;
  std::optional<ChosenStyle> chosen =
      chooseStyle(request, chart.header, timeColumnOf(chart), err);
  if (!chosen) return false;
  o->choice = std::move(chosen->choice);
  o->style.colours = chosen->colours;
  o->style.looks = std::move(chosen->looks);
  *warnings = std::move(chosen->warnings);
  return true;
}

// Reads the style file, and the data file once for its time column, its layout and its
// warnings, and finds the gauges they ask for; refuses gauges too large to draw. An exit
// status when the run ends here.
std::optional<int> prepareGauges(CliOptions* o, InputCheck* check,
                                 std::vector<StyleWarning>* styleWarnings) {
  std::optional<StyleFile> style;
  std::string err;
  if (!readStyle(o, &style, &err)) return usageFailure(err);
  *check = checkInput(*o);
  if (std::optional<int> status = told(timeColumnEnd(*o, check->chart), o->quiet)) return status;
  if (!chooseGauges(std::move(style), check->chart, o, styleWarnings, &err))
    return usageFailure(err);
  if (const std::string refusal = arrangementRefusalFor(*o, check->chart); !refusal.empty())
    return usageFailure(refusal);
  return std::nullopt;
}

// An exit status when writing `output` would destroy a file or cannot be done.
std::optional<int> refuseOutput(const CliOptions& o, const fs::path& output, OutputKind kind) {
  switch (checkOutput(o.input, output, o.force ? Overwrite::Allow : Overwrite::Refuse, kind)) {
    case OutputCheck::IsInput:
      return fail(failureText(Failure::OutputIsInput, {}, {o.input, output}));
    case OutputCheck::IsStream:
      return fail(streamOutputText(output));
    case OutputCheck::Exists:
      return fail(outputExistsText(output));
    case OutputCheck::Writable:
      break;
  }
  return std::nullopt;
}

// Converts once there is room for the video, stopping at Ctrl+C.
int convertChecked(const CliOptions& o, const CheckedChart& chart, const ClockPlan& plan,
                   const fs::path& output, long long rows, const FileTurn& turn) {
  if (!checkRoom(o, chart, plan, output, rows)) return kFailed;
  RunState state;
  std::optional<BatchStop::Watch> watch;
  if (turn.stop) watch.emplace(*turn.stop, state);
  else stopOnInterrupt(state.bAbort);
  failWritesPastFileSizeLimit();
  return guarded(fill(tr("converting {1} into {2}"), {pathText(o.input), pathText(output)}),
                 [&] { return convert(o, plan, output, turn, state); });
}

OutputKind outputKindOf(const CliOptions& o) {
  return o.action == CliOptions::Action::Preview ? OutputKind::Image : OutputKind::Video;
}

// Prepares the gauges, refuses what would destroy a file, warns about the video's name, the
// style and the data, then converts or previews one input into `o.output`.
int run(const CliOptions& given, const FileTurn& turn) {
  CliOptions o = given;
  InputCheck check;
  std::vector<StyleWarning> styleWarnings;
  if (std::optional<int> status = prepareGauges(&o, &check, &styleWarnings)) return *status;
  const bool isPreview = o.action == CliOptions::Action::Preview;
  const OutputKind kind = outputKindOf(o);
  const fs::path output = o.output;
  if (std::optional<int> status = refuseOutput(o, output, kind)) return *status;
  const bool misnamed = !isPreview && warnAboutExtension(o);
  long long rows = 0;
  ClockPlan plan;
  if (std::optional<int> status = planRun(o, check, styleWarnings, &plan, &rows)) return *status;
  if (misnamed && o.strict) return fail(extensionStrictError());
  if (isPreview)
    return guarded(fill(tr("writing the preview {1}"), {pathText(output)}),
                   [&] { return preview(o, plan, output); });
  return convertChecked(o, check.chart, plan, output, rows, turn);
}

// The folder -o names for the files, made when it is not there yet. False when it cannot be.
bool makeOutputFolder(const fs::path& output) {
  if (!namesFolder(output)) return true;
  std::error_code ec;
  if (fs::is_directory(longPathForm(output), ec)) return true;
  fs::create_directories(longPathForm(output), ec);
  if (!ec) return true;
  fail(errorLine(fill(tr("cannot make the folder {1}: {2}"), {pathText(output), ec.message()})));
  return false;
}

// One input into `output`, as the options ask; an exception ends this file only.
int runFile(const CliOptions& given, const fs::path& input, const fs::path& output,
            const FileTurn& turn) {
  CliOptions o = given;
  o.input = input;
  o.output = output;
  return guarded(fill(tr("checking {1}"), {pathText(input)}), [&] { return run(o, turn); });
}

// Each input into its own file: a single one as ever, several in a batch.
int runInputs(const CliOptions& o) {
  std::string err;
  const std::optional<std::vector<fs::path>> outputs = outputsOf(
      o.inputs, o.output, outputKindOf(o) == OutputKind::Image ? ".png" : formatExtension(o.format),
      &err);
  if (!outputs) return usageFailure(err);
  if (!makeOutputFolder(o.output)) return kFailed;
  if (o.inputs.size() == 1) {
    FileTurn turn;
    if (o.quiet) turn.bar = ProgressBar::Show::Never;
    return runFile(o, o.input, outputs->front(), turn);
  }
  const Batch batch{o.inputs, *outputs, o.jobs, o.quiet,
                    o.action == CliOptions::Action::Preview};
  return runBatch(batch, [&o](const fs::path& input, const fs::path& output,
                              const FileTurn& turn) { return runFile(o, input, output, turn); });
}

// The options' action.
int runOptions(const std::vector<std::string>& args) {
  std::string err;
  const std::optional<CliOptions> options = parseCliOptions(args, &err);
  if (!options) return usageFailure(err);
  switch (options->action) {
    case CliOptions::Action::Help:
      std::fputs(cliHelp().c_str(), stdout);
      return 0;
    case CliOptions::Action::Version:
      std::printf("csv2avi %s\n", CSV2AVI_VERSION);
      return 0;
    case CliOptions::Action::Preview:
    case CliOptions::Action::Convert:
      break;
  }
  return runInputs(*options);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args) {
  initTranslation();
  return guarded(tr("reading the command line"), [&] { return runOptions(args); });
}

int explainNoDisplay() {
  initTranslation();
  const std::string what =
      errorLine(tr("no display for the window (DISPLAY or WAYLAND_DISPLAY is not set, or its "
                   "display cannot be reached); to convert on the command line:"));
  std::fprintf(stderr, "%s%s%s\n", what.c_str(), cliUsage().c_str(),
               tr("More in csv2avi --help."));
  return kUsage;
}
