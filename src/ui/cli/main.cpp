#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "base/path_text.h"
#include "convert/csv2avi.h"
#include "convert/preview.h"
#include "convert/proposed_name.h"
#include "convert/run_state.h"
#include "input/mylib.h"
#include "render/platform_frame_surface.h"
#include "ui/cli/cli_front_end.h"
#include "ui/cli/cli_options.h"
#include "ui/cli/progress_bar.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kStopped = 130;  // as a shell reports a program ended by Ctrl+C

// The Stop flag of the one run, for the signal handler, which can reach nothing else.
std::atomic<int>* stopFlag = nullptr;

void onInterrupt(int) {
  if (stopFlag) *stopFlag = 1;
}

// Ctrl+C acts as Stop once; a second one ends the program at once. A file that grows past
// the process's size limit fails its write instead of killing the program.
void installSignalHandlers(RunState& state) {
  static_assert(std::atomic<int>::is_always_lock_free, "the handler writes the flag");
  stopFlag = &state.bAbort;
  struct sigaction stop = {};
  stop.sa_handler = onInterrupt;
  stop.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

fs::path defaultOutput(const fs::path& input, std::u16string_view extension) {
  const std::u16string name =
      proposedOutputName(stringToWstring(pathText(input.filename())), extension);
  return input.parent_path() / pathFromText(wstringToString(name));
}

int exitStatusOf(const RunOutcome& outcome) {
  switch (outcome.kind) {
    case RunOutcome::Kind::Finished:
      return 0;
    case RunOutcome::Kind::Stopped:
      return kStopped;
    case RunOutcome::Kind::Failed:
    case RunOutcome::Kind::Cancelled:
      break;
  }
  return kFailed;
}

int convert(const CliOptions& o, RunState& state) {
  const fs::path output = o.output.empty() ? defaultOutput(o.input, u"avi") : o.output;
  std::error_code ec;
  if (!o.force && fs::exists(output, ec)) {
    std::fprintf(stderr, "csv2avi: %s exists; use --force to replace it\n",
                 pathText(output).c_str());
    return kFailed;
  }
  CliFrontEnd ui(o.input, output, o.quiet ? Verbosity::Quiet : Verbosity::Normal);
  RunOutcome outcome;
  {
    ProgressBar bar(state, o.quiet ? ProgressBar::Show::Never : ProgressBar::Show::IfTerminal);
    outcome = csv2avi(ui, state, createPlatformFrameSurface);
  }
  ui.report(outcome);
  if (outcome.kind == RunOutcome::Kind::Stopped)
    std::fprintf(stderr, "csv2avi: stopped; %s holds the frames written so far\n",
                 pathText(output).c_str());
  if (outcome.kind == RunOutcome::Kind::Finished)
    std::printf("%s\n", pathText(fs::absolute(output, ec)).c_str());
  return exitStatusOf(outcome);
}

int preview(const CliOptions& o) {
  const fs::path output = o.output.empty() ? defaultOutput(o.input, u"png") : o.output;
  const PreviewOutcome outcome =
      writePreview(o.input, TextEncoding::Utf8, o.row, output, createPlatformFrameSurface);
  if (outcome.failure != Failure::None) {
    std::fprintf(stderr, "csv2avi: %s\n", outcome.reason.c_str());
    return kFailed;
  }
  std::error_code ec;
  std::printf("%s\n", pathText(fs::absolute(output, ec)).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string err;
  const std::optional<CliOptions> options =
      parseCliOptions(std::vector<std::string>(argv + 1, argv + argc), &err);
  if (!options) {
    std::fprintf(stderr, "csv2avi: %s\n\n%s", err.c_str(), kCliUsage);
    return kUsage;
  }
  switch (options->action) {
    case CliOptions::Action::Help:
      std::fputs(kCliUsage, stdout);
      return 0;
    case CliOptions::Action::Version:
      std::printf("csv2avi %s\n", CSV2AVI_VERSION);
      return 0;
    case CliOptions::Action::Preview:
      return preview(*options);
    case CliOptions::Action::Convert:
      break;
  }
  RunState state;
  installSignalHandlers(state);
  return convert(*options, state);
}
