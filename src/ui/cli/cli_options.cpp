#include "ui/cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>

#include "base/path_text.h"
#include "ui/cli/translate.h"

namespace {

// The raw words of the command line, before they are checked against each other.
struct Arguments {
  bool help = false, version = false, preview = false;
  bool haveInput = false;
  std::string input;
  std::string output, row, encoding;
};

bool parseRow(const std::string& text, long long* row) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *row);
  return ec == std::errc{} && end == text.data() + text.size() && *row >= 1;
}

bool parseEncoding(std::string name, TextEncoding* encoding) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (name == "utf-8" || name == "utf8") return *encoding = TextEncoding::Utf8, true;
  if (name == "cp932" || name == "shift-jis" || name == "shift_jis" || name == "sjis")
    return *encoding = TextEncoding::Cp932, true;
  return false;
}

std::nullopt_t usageError(std::string* err, std::string text) {
  *err = std::move(text);
  return std::nullopt;
}

// Reads the words with CLI11; false and the reason on a word it cannot take.
bool readArguments(const std::vector<std::string>& args, CliOptions& o, Arguments& a,
                   std::string* err) {
  CLI::App app;
  app.set_help_flag();  // the help text is ours, in the user's language
  app.allow_extras();   // extra words are named in our own message below
  // Options start with a dash on every system; on Windows CLI11 would also take "/o", and a
  // path such as /tmp/a.csv (the current drive's root) would then be an unknown option.
  app.allow_windows_style_options(false);
  app.add_flag("-h,--help", a.help);
  app.add_flag("--version", a.version);
  app.add_flag("--preview", a.preview);
  app.add_flag("--force", o.force);
  app.add_flag("-q,--quiet", o.quiet);
  app.add_flag("--strict", o.strict);
  app.add_option("-o,--output", a.output);
  app.add_option("--row", a.row);
  app.add_option("--encoding", a.encoding);
  CLI::Option* input = app.add_option("input", a.input);
  try {
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 names the option before a colon: "--output: 1 required TEXT missing".
    const std::string what = e.what();
    return *err = fill(tr("{1} needs a value"), {what.substr(0, what.find(':'))}), false;
  } catch (const CLI::ParseError& e) {
    return *err = fill(tr("cannot read the arguments: {1}"), {e.what()}), false;
  }
  a.haveInput = input->count() > 0;
  // CLI11 keeps "--" among the extra words; what follows it is never an option.
  bool afterMark = false;
  for (const std::string& extra : app.remaining()) {
    if (extra == "--" && !afterMark) {
      afterMark = true;
      continue;
    }
    const bool option = !afterMark && extra.size() > 1 && extra[0] == '-';
    *err = fill(option ? tr("unknown option {1}") : tr("more than one input file: {1}"), {extra});
    return false;
  }
  return true;
}

}  // namespace

std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args,
                                          std::string* err) {
  CliOptions o;
  Arguments a;
  if (!readArguments(args, o, a, err)) return std::nullopt;
  if (a.help) return o.action = CliOptions::Action::Help, o;
  if (a.version) return o.action = CliOptions::Action::Version, o;
  if (a.preview) o.action = CliOptions::Action::Preview;
  if (!a.haveInput) return usageError(err, tr("no input file"));
  o.input = pathFromText(a.input);
  o.output = pathFromText(a.output);
  if (!a.row.empty() && !a.preview) return usageError(err, tr("--row needs --preview"));
  if (!a.row.empty() && !parseRow(a.row, &o.row))
    return usageError(err, tr("--row needs a whole number from 1"));
  if (!a.encoding.empty() && !parseEncoding(a.encoding, &o.encoding))
    return usageError(err, fill(tr("unknown encoding {1}; use utf-8 or cp932"), {a.encoding}));
  return o;
}

std::string cliUsage() {
  return tr(
      "usage: csv2avi INPUT.csv [-o OUTPUT.avi] [--force] [--strict] [--encoding cp932] [-q]\n"
      "       csv2avi --preview INPUT.csv [--row N] [-o FRAME.png] [--force] [--strict]\n"
      "       csv2avi --help | --version\n");
}

std::string cliHelp() {
  return cliUsage() + "\n" + tr(
      "Converts a chart data file into an uncompressed 32-bit AVI with alpha: one gauge per\n"
      "column, one frame per data row, one frame per second. Without -o the video goes beside\n"
      "the input, named as the input with .avi in place of its last extension (.png for a\n"
      "preview). Standard output receives only the path of the file written.\n"
      "\n"
      "The chart data file is CSV text, UTF-8 (or CP932 with --encoding cp932):\n"
      "  row 1    the gauges' labels, one per column\n"
      "  row 2    each gauge's minimum, a whole number; this row's columns are the gauges\n"
      "  row 3    each gauge's maximum, a whole number\n"
      "  row 4    each gauge's decimal places\n"
      "  row 5... one row of values per frame; only the number at the start of a cell counts\n"
      "\n"
      "  -o, --output FILE  where to write the video (or the preview PNG)\n"
      "  --force            replace an existing output file (never the input itself)\n"
      "  --strict           fail on any warning about the data file; nothing is written\n"
      "  --encoding NAME    utf-8 (the default) or cp932 (Shift-JIS, as spreadsheets in Japan save)\n"
      "  -q, --quiet        no progress bar and no warnings\n"
      "  --preview          write the frame of one data row as a PNG with alpha, not the video\n"
      "  --row N            the data row the preview shows, from 1 (default 1)\n"
      "  --                 what follows is the input file, even if it starts with -\n"
      "\n"
      "Exit status: 0 the file is written; 1 failed (the message says why); 2 usage error;\n"
      "130 stopped by Ctrl+C, the video holding the frames written so far.\n") + "\n" + tr(
      "Without arguments csv2avi opens its window: a dialog asks for the chart data file,\n"
      "another for the video (proposing the input's name up to its first dot, with .avi),\n"
      "and a progress bar with a Stop button shows the conversion. It needs a desktop.\n");
}
