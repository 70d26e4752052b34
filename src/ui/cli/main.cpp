#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/csv2avi.h"
#include "convert/proposed_name.h"
#include "convert/shared_state.h"
#include "input/mylib.h"
#include "ui/cli/cli_front_end.h"
#include "ui/cli/cli_options.h"
#include "ui/cli/preview.h"
#include "ui/cli/progress_bar.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kStopped = 130;  // as a shell reports a program ended by Ctrl+C

void onInterrupt(int) { bAbort = 1; }

// Ctrl+C acts as Stop once; a second one ends the program at once. A file that grows past
// the process's size limit fails its write instead of killing the program.
void installSignalHandlers() {
  struct sigaction stop = {};
  stop.sa_handler = onInterrupt;
  stop.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

fs::path defaultOutput(const fs::path& input, std::u16string_view extension) {
  const std::u16string name =
      proposedOutputName(stringToWstring(input.filename().string()), extension);
  return input.parent_path() / wstringToString(name);
}

int convert(const CliOptions& o) {
  const fs::path output = o.output.empty() ? defaultOutput(o.input, u"avi") : o.output;
  std::error_code ec;
  if (!o.force && fs::exists(output, ec)) {
    std::fprintf(stderr, "csv2avi: %s exists; use --force to replace it\n", output.c_str());
    return kFailed;
  }
  CliFrontEnd ui(o.input, output, o.quiet);
  {
    ProgressBar bar(!o.quiet);
    csv2avi(ui);
  }
  ui.report();
  if (ui.failed()) return kFailed;
  if (!ui.completed()) {
    std::fprintf(stderr, "csv2avi: stopped; %s holds the frames written so far\n",
                 output.c_str());
    return kStopped;
  }
  std::printf("%s\n", fs::absolute(output, ec).c_str());
  return 0;
}

int preview(const CliOptions& o) {
  const fs::path output = o.output.empty() ? defaultOutput(o.input, u"png") : o.output;
  std::string err;
  if (!writePreview(o.input, o.row, output, &err)) {
    std::fprintf(stderr, "csv2avi: %s\n", err.c_str());
    return kFailed;
  }
  std::error_code ec;
  std::printf("%s\n", fs::absolute(output, ec).c_str());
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
  installSignalHandlers();
  return convert(*options);
}
