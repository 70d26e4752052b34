#include "ui/cli/cli_options.h"

#include <charconv>

const char kCliUsage[] =
    "usage: csv2avi INPUT.csv [-o OUTPUT.avi] [--force] [--quiet]\n"
    "       csv2avi --preview INPUT.csv [--row N] [-o FRAME.png]\n"
    "       csv2avi --help | --version\n"
    "\n"
    "Converts a chart data file into an uncompressed 32-bit AVI with alpha: one gauge per\n"
    "column, one frame per data row, one frame per second. Without -o the video goes beside\n"
    "the input under the input's name up to its first dot, with the extension .avi.\n"
    "\n"
    "  -o, --output PATH  where to write the video (or the preview PNG)\n"
    "  --force            replace an existing output file\n"
    "  --quiet            no progress bar and no completion line\n"
    "  --preview          write one frame as a PNG with its alpha instead of the video\n"
    "  --row N            the data row the preview shows (default 1)\n"
    "Ctrl+C stops a conversion; the frames written so far stay a playable file.\n";

namespace {

bool parseRow(const std::string& text, long long* row) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *row);
  return ec == std::errc{} && end == text.data() + text.size() && *row >= 1;
}

// Takes the value that follows an option; false when there is none.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string* value) {
  if (i + 1 >= args.size()) return false;
  *value = args[++i];
  return true;
}

std::nullopt_t usageError(std::string* err, std::string text) {
  *err = std::move(text);
  return std::nullopt;
}

}  // namespace

std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args,
                                          std::string* err) {
  CliOptions o;
  bool haveInput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string value;
    if (a == "--help" || a == "-h") {
      o.action = CliOptions::Action::Help;
      return o;
    } else if (a == "--version") {
      o.action = CliOptions::Action::Version;
      return o;
    } else if (a == "-o" || a == "--output") {
      if (!takeValue(args, i, &value)) return usageError(err, a + " needs a path");
      o.output = value;
    } else if (a == "--row") {
      if (!takeValue(args, i, &value) || !parseRow(value, &o.row))
        return usageError(err, "--row needs a whole number from 1");
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--quiet" || a == "-q") {
      o.quiet = true;
    } else if (a == "--preview") {
      o.action = CliOptions::Action::Preview;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      return usageError(err, "unknown option " + a);
    } else if (haveInput) {
      return usageError(err, "more than one input file: " + a);
    } else {
      o.input = a;
      haveInput = true;
    }
  }
  if (!haveInput) return usageError(err, "no input file");
  return o;
}
