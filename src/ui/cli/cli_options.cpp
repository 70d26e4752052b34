/*
 * Turns the words of the command line into a CliOptions, or into one reason why they cannot be
 * used, and holds the usage and help texts. CLI11 only sorts the words: readArguments leaves most
 * of them as raw text in Arguments, and parseCliOptions then checks them one against another and
 * stores their values. The read functions return false with the reason in err, while the parse
 * functions return a bare false and their caller words the message. An option that was not given
 * leaves the default of CliOptions in place. Checking stops at the first reason found, so the
 * order of the checks decides which message the user sees.
 */
#include "ui/cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/path_text.h"
#include "ui/cli/arrangement_options.h"
#include "ui/cli/program_start.h"
#include "ui/cli/rate_text.h"
#include "ui/cli/style_file.h"
#include "ui/cli/translate.h"
#include "video/encoded_output.h"

namespace {

// The raw words of the command line, before they are checked against each other.
struct Arguments {
  // A word that is still empty after parsing counts as an option not given: the checks below ask
  // for empty() and have no other sign of it. A default text put here would therefore look like
  // something the user typed, and would for instance make a preview refuse it.
  bool help = false, version = false, preview = false, window = false;
  std::vector<std::string> inputs;
  std::string output, row, encoding, jobs;
  std::string fps, rowSeconds, interpolate, format, alpha;
  ArrangementWords arrangement;
  ClockWords clock;
  std::string style, gauges, colour;
};

// from_chars skips no spaces, takes no plus sign and reports a number too large for the type
// through ec. Reading "2x" gives 2 without an error, so the test that end reached the end of the
// text is what refuses it. A refused "0" has already been written to *row, so the value means
// nothing after false.
bool parseRow(const std::string& text, long long* row) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *row);
  return ec == std::errc{} && end == text.data() + text.size() && *row >= 1;
}

// Files converted at a time, each with its own frames in memory and its own encoder threads.
constexpr int kMostJobs = 64;

// Built as parseRow is, with an upper bound as well: "64" is taken, while "65" reads as a number
// and then fails the range. The default of one job stands when the option is absent, since the
// caller does not call this for an empty word.
bool parseJobs(const std::string& text, int* jobs) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *jobs);
  return ec == std::errc{} && end == text.data() + text.size() && *jobs >= 1 &&
         *jobs <= kMostJobs;
}

// The name is taken by value because it is lowered in place, which makes "UTF-8" and "Shift_JIS"
// match too.
bool parseEncoding(std::string name, TextEncoding* encoding) {
  // tolower is undefined for a negative value other than EOF, and a byte above 127 is negative
  // where char is signed, hence the cast to unsigned char first.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  // The comma operator stores the encoding and then yields true, so one return does both. The same
  // form, ending in false, is used below to set a message and fail.
  if (name == "utf-8" || name == "utf8") return *encoding = TextEncoding::Utf8, true;
  if (name == "cp932" || name == "shift-jis" || name == "shift_jis" || name == "sjis")
    return *encoding = TextEncoding::Cp932, true;
  return false;
}

// Returning nullopt lets parseCliOptions write the message and leave in one return statement, as
// it converts to the empty optional of its result.
std::nullopt_t usageError(std::string* err, std::string text) {
  *err = std::move(text);
  return std::nullopt;
}

// The names are matched exactly, unlike those of the encodings: "Linear" is refused.
bool parseInterpolation(const std::string& name, Interpolation* interpolation) {
  if (name == "linear") return *interpolation = Interpolation::Linear, true;
  if (name == "hold") return *interpolation = Interpolation::Hold, true;
  return false;
}

// Called with or without --fps, so a row interval is checked in both cases. When the option is
// absent, timing->row keeps the value it came with.
bool readRowSeconds(const Arguments& a, FrameTiming* timing, std::string* err) {
  if (a.rowSeconds.empty()) return true;
  const auto row = parseRowInterval(a.rowSeconds);
  if (!row)
    return *err = tr("--row-seconds needs the seconds from one row to the next, such as 0.1, "
                     "above 0 and at most 86400, with at most 6 decimals"), false;
  timing->row = *row;
  return true;
}

// --fps and what goes with it: rows one second apart, gliding values, unless told otherwise.
// On the footage's clock the rows glide at any rate.
bool readTiming(const Arguments& a, bool timeLine, FrameTiming* timing, std::string* err) {
  // The name is checked before the need for --fps, so "--interpolate cubic" on its own is told to
  // be unknown, not to need --fps. A valid name is stored here already, which the later steps rely
  // on.
  if (!a.interpolate.empty() && !parseInterpolation(a.interpolate, &timing->interpolation))
    return *err = fill(tr("unknown interpolation {1}; use linear or hold"), {a.interpolate}),
           false;
  if (a.fps.empty()) {
    // Without --fps these two options only make sense on a time line. The caller passes timeLine
    // as false only for "--time none" with no other clock option asking for one, so "--row-seconds
    // 0.1 --time none" fails here and "--row-seconds 0.1" gets past this check. When both options
    // are given, --row-seconds is the one named.
    const char* alone = !a.rowSeconds.empty() && !timeLine             ? "--row-seconds"
                        : !a.interpolate.empty() && !timeLine ? "--interpolate"
                                                                        : nullptr;
    if (alone) *err = fill(tr("{1} needs --fps"), {alone});
    if (alone) return false;
    return readRowSeconds(a, timing, err);
  }
  // The rate may be a fraction, so the result is kept in the form parseFrameRate gives and not
  // turned into a rounded number here.
  const auto rate = parseFrameRate(a.fps);
  if (!rate)
    return *err = tr("--fps needs a frame rate such as 30, 25 or 30000/1001, at most 1000"), false;
  timing->rate = *rate;
  // Only a missing --interpolate is filled in, since a given one was stored at the top and must
  // not be overwritten. Without --fps this line is not reached, and the timing keeps its own
  // default interpolation.
  if (a.interpolate.empty()) timing->interpolation = Interpolation::Linear;
  // The rate and the interval are stored side by side, neither changing the other: "--fps 30
  // --row-seconds 0.1" stands for rows three frames apart.
  return readRowSeconds(a, timing, err);
}

// --format: a name this build can write.
bool readFormat(const std::string& name, VideoFormat* format, std::string* err) {
  // No name leaves the format at the default of CliOptions, the uncompressed AVI.
  if (name.empty()) return true;
  const std::optional<VideoFormat> named = formatNamed(name);
  if (!named)
    return *err = fill(tr("unknown format {1}; use avi, prores, qtrle, utvideo, png or webm"),
                       {name}), false;
  // The uncompressed AVI passes without asking for an encoder. A known name that has no output
  // here can fail for two reasons, and the user needs to know which one it is.
  if (*named != VideoFormat::Avi && !encodedOutput(*named)) {
    // A text from encodersFailure means that the encoders could not be loaded, and it is passed on
    // as the cause. An empty one means that there was nothing to load, so the message points to
    // the other build instead.
    const std::string failure = encodersFailure();
    if (!failure.empty())
      return *err = fill(tr("cannot load the encoders for --format {1}: {2}"), {name, failure}),
             false;
    return *err = fill(tr("this build writes AVI only; --format {1} needs the Linux build"),
                       {name}), false;
  }
  *format = *named;
  return true;
}

// --alpha: the AVI's colours straight (the default) or premultiplied; every other format
// stores straight colours.
bool readAlpha(const std::string& name, VideoFormat format, AlphaForm* alpha, std::string* err) {
  // Straight is accepted for every format, since they all store it, and nothing has to be written
  // because it is the default.
  if (name.empty() || name == "straight") return true;
  if (name != "premultiplied")
    return *err = fill(tr("unknown alpha {1}; use straight or premultiplied"), {name}), false;
  // This test needs the format already settled, so readFormat has to run before this function.
  // Called earlier, it would see the default AVI and let "--format prores --alpha premultiplied"
  // through.
  if (format != VideoFormat::Avi)
    return *err = tr("--alpha premultiplied is for the AVI; the other formats hold straight "
                     "alpha"), false;
  *alpha = AlphaForm::Premultiplied;
  return true;
}

// A preview is one PNG: the video's options mean nothing to it, but for --fps, which draws
// the frame as a video at a rate does.
const char* videoOptionOf(const Arguments& a) {
  // Returns the first option in this order that was given, for the message to name, or null when
  // there is none. An option added for the video alone needs its line here, or a preview will
  // accept it without a word.
  if (!a.rowSeconds.empty()) return "--row-seconds";
  if (!a.interpolate.empty()) return "--interpolate";
  if (!a.format.empty()) return "--format";
  if (!a.alpha.empty()) return "--alpha";
  if (!a.clock.end.empty()) return "--end";
  if (!a.clock.duration.empty()) return "--duration";
  return nullptr;
}

// --style, --gauges and --colour: what the run finds among the file's columns.
bool readStyleOptions(const Arguments& a, CliOptions* o, std::string* err) {
  o->styleFile = pathFromText(a.style);
  // The colour is stored as an optional, so an absent option stays distinct from any colour the
  // user could name.
  if (!a.colour.empty()) {
    o->colour = paintOf(a.colour);
    if (!o->colour)
      return *err = tr("--colour needs a colour such as #ff8000, or #ff800080 with its "
                       "opacity"), false;
  }
  if (a.gauges.empty()) return true;
  // Cuts the list at its commas. For "3,1" the loop finds the comma at 1, stores "3" and moves
  // start to 2; no further comma is found, and the rest, "1", is stored after the loop.
  std::size_t start = 0;
  for (std::size_t comma; (comma = a.gauges.find(',', start)) != std::string::npos;
       start = comma + 1)
    o->gauges.push_back(a.gauges.substr(start, comma - start));
  o->gauges.push_back(a.gauges.substr(start));
  // Empty pieces are kept by the cutting so that they can be refused here: "3,,1" gives an empty
  // middle piece and "3," an empty last one. Whether a label or number exists among the columns is
  // not checked at this point.
  if (std::find(o->gauges.begin(), o->gauges.end(), "") == o->gauges.end()) return true;
  return *err = tr("--gauges needs labels or column numbers separated by commas, such as "
                   "3,1"), false;
}

// Why "--window" is not the command line's: the window takes file names only, and a program
// without a window (csv2avi.com) has none to open.
std::string windowRefusal(const std::vector<std::string>& args) {
  // If programStart takes these arguments for a window start and they were still parsed here, the
  // program itself has no window. Otherwise another word stood in the way, as -q does in "--window
  // -q a.csv".
  if (programStart(args).mode == ProgramStart::Mode::Window)
    return tr("this program has no window; csv2avi.exe opens it with --window");
  return tr("--window takes chart data files only, no other option");
}

// Reads the words with CLI11; false and the reason on a word it cannot take.
bool readArguments(const std::vector<std::string>& args, CliOptions& o, Arguments& a,
                   std::string* err) {
  // The app keeps references to the fields of o and a and fills them while parsing. Both belong to
  // the caller and outlive it.
  CLI::App app;
  app.set_help_flag();  // the help text is ours, in the user's language
  // Without this CLI11 would throw on an unknown word, and the loop over the remaining words would
  // have nothing to sort.
  app.allow_extras();   // extra words are named in our own message below
  // Options start with a dash on every system; on Windows CLI11 would also take "/o", and a
  // path such as /tmp/a.csv (the current drive's root) would then be an unknown option.
  app.allow_windows_style_options(false);
  // The flags that need no check against other options go straight into o, such as --force and
  // --quiet. Those that choose what the run does go into a, for parseCliOptions to weigh.
  app.add_flag("-h,--help", a.help);
  app.add_flag("--version", a.version);
  app.add_flag("--preview", a.preview);
  app.add_flag("--window", a.window);
  app.add_flag("--force", o.force);
  app.add_flag("-q,--quiet", o.quiet);
  app.add_flag("--strict", o.strict);
  app.add_flag("-v,--verbose", o.verbose);
  // The options that take a word, each kept as given until the words are checked together.
  const std::pair<const char*, std::string*> worded[] = {
      {"-o,--output", &a.output},
      {"--row", &a.row},
      {"--encoding", &a.encoding},
      {"--fps", &a.fps},
      {"--row-seconds", &a.rowSeconds},
      {"--interpolate", &a.interpolate},
      {"--format", &a.format},
      {"--alpha", &a.alpha},
      {"--scale", &a.arrangement.scale},
      {"--columns", &a.arrangement.columns},
      {"--margin", &a.arrangement.margin},
      {"--backdrop", &a.arrangement.backdrop},
      {"--time", &a.clock.time},
      {"--gap", &a.clock.gap},
      {"--start", &a.clock.start},
      {"--end", &a.clock.end},
      {"--offset", &a.clock.offset},
      {"--duration", &a.clock.duration},
      {"--at", &a.clock.at},
      {"--footage", &a.clock.footage},
      {"--style", &a.style},
      {"--gauges", &a.gauges},
      {"--colour", &a.colour},
      {"-j,--jobs", &a.jobs},
  };
  // Each pointer is dereferenced so that CLI11 binds to the field itself. A new option that takes
  // a word needs a field and a row in the table, and then a check of its own further down.
  for (const auto& [name, word] : worded) app.add_option(name, *word);
  // A name without a dash makes this positional, and the vector lets it take any number of files.
  app.add_option("input", a.inputs);
  try {
    // This overload of parse takes the words from the back of the vector, so they are handed over
    // in reverse. Given in their own order, options would be paired with the wrong values.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 names the option before a colon: "--output: 1 required TEXT missing".
    const std::string what = e.what();
    // The text before the colon is the option's long name, so "a.csv -o" reports "--output needs a
    // value". If there is no colon, find returns npos and substr keeps the whole message.
    // ArgumentMismatch derives from ParseError, so its handler has to stay above the general one.
    return *err = fill(tr("{1} needs a value"), {what.substr(0, what.find(':'))}), false;
  } catch (const CLI::ParseError& e) {
    return *err = fill(tr("cannot read the arguments: {1}"), {e.what()}), false;
  }
  // Tested before the extra words, so that --window together with an unknown option is answered
  // with the refusal of the window and not with the other word.
  if (a.window) return *err = windowRefusal(args), false;
  // CLI11 keeps "--" among the extra words; what follows it is never an option.
  bool afterMark = false;
  for (const std::string& extra : app.remaining()) {
    // Only the first "--" is the mark and is dropped. A second one in this list comes after the
    // mark and is taken as a file of that name.
    if (extra == "--" && !afterMark) {
      afterMark = true;
      continue;
    }
    const bool option = !afterMark && isOptionWord(extra);
    if (!option) {  // what follows "--" is an input, even when it starts with a dash
      // Added behind the inputs CLI11 has already stored, so "-o x.avi a.csv -- -b.csv" ends up
      // with two inputs.
      a.inputs.push_back(extra);
      continue;
    }
    *err = fill(tr("unknown option {1}"), {extra});
    return false;
  }
  return true;
}

}  // namespace

// The steps run from the words themselves to what they mean together. Help and version come before
// the need for an input, the rules for a preview come before the values of the video's options,
// and the clock is read before the timing that depends on it.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args,
                                          std::string* err) {
  CliOptions o;
  Arguments a;
  if (!readArguments(args, o, a, err)) return std::nullopt;
  // Leaves before any input is asked for, so --help works alone. An unknown option beside it is
  // still an error, since the words were read first, and with --version also given, help wins.
  if (a.help) return o.action = CliOptions::Action::Help, o;
  if (a.version) return o.action = CliOptions::Action::Version, o;
  if (a.preview) o.action = CliOptions::Action::Preview;
  if (a.inputs.empty()) return usageError(err, tr("no input file"));
  for (const std::string& input : a.inputs) o.inputs.push_back(pathFromText(input));
  // The check for an empty list above is what makes front() valid here.
  o.input = o.inputs.front();
  o.output = pathFromText(a.output);
  if (!a.jobs.empty() && !parseJobs(a.jobs, &o.jobs))
    return usageError(err, fill(tr("-j needs the number of files converted at a time, from 1 "
                                   "to {1}"), {std::to_string(kMostJobs)}));
  // An option for the preview without --preview is refused before its value is looked at, so
  // "--row x" alone is told that it needs --preview.
  if (!a.row.empty() && !a.preview) return usageError(err, tr("--row needs --preview"));
  if (!a.clock.at.empty() && !a.preview) return usageError(err, tr("--at needs --preview"));
  if (!a.row.empty() && !a.clock.at.empty())
    return usageError(err, tr("--row and --at both choose the frame; give one"));
  if (!a.row.empty() && !parseRow(a.row, &o.row))
    return usageError(err, tr("--row needs a whole number from 1"));
  if (!a.encoding.empty() && !parseEncoding(a.encoding, &o.encoding))
    return usageError(err, fill(tr("unknown encoding {1}; use utf-8 or cp932"), {a.encoding}));
  // Comes before readTiming, so "--preview --row-seconds 2" is told that the option is for the
  // video and not that it needs --fps. --fps itself is not among the options refused.
  if (a.preview && videoOptionOf(a))
    return usageError(err, fill(tr("{1} is for the video, not for --preview"), {videoOptionOf(a)}));
  if (!readClock(a.clock, &o.clock, err)) return std::nullopt;
  // Whether the file has a time column is known once it is read: until then a column may
  // make the rows glide without --fps.
  const bool timeLine = o.clock.asksForTimeLine() || a.clock.time != "none";
  // The || chain stops at the first reader that fails, which keeps its reason in err from being
  // overwritten by a later one. Its order also matters: readAlpha is given o.format, which
  // readFormat has just set.
  if (!readTiming(a, timeLine, &o.timing, err) || !readFormat(a.format, &o.format, err) ||
      !readAlpha(a.alpha, o.format, &o.style.alpha, err) ||
      !readArrangement(a.arrangement, &o.style.arrangement, err) ||
      !readStyleOptions(a, &o, err))
    return std::nullopt;
  o.arrangementWords = a.arrangement;
  // Tied to the option being given and not to the rate, so "--fps 1" draws other angles than no
  // --fps, though both show one frame a row.
  if (!a.fps.empty()) o.style.sectors = SectorAngles::Exact;
  // The stored timing cannot tell a choice from a default: Linear may come from "--interpolate
  // linear" or from --fps alone. These three flags keep that difference.
  o.fpsGiven = !a.fps.empty();
  o.interpolationGiven = !a.interpolate.empty();
  o.rowSecondsGiven = !a.rowSeconds.empty();
  return o;
}

// The usage is made of two messages, the forms of the command line and the form that opens the
// window, each passed to tr on its own. The std::string around the first makes the + join texts.
std::string cliUsage() {
  return std::string(tr(
      "usage: csv2avi INPUT.csv... [-o OUTPUT.avi | -o FOLDER/] [-j N] [--force] [--strict]\n"
      "         [--encoding cp932] [-q] [-v] [--format NAME] [--alpha premultiplied]\n"
      "         [--fps RATE [--row-seconds S] [--interpolate linear|hold]]\n"
      "         [--scale F] [--columns N] [--margin PX] [--backdrop ALPHA]\n"
      "         [--style FILE] [--gauges LIST] [--colour #RRGGBB]\n"
      "         [--time COLUMN|none] [--gap S] [--start T] [--end T | --duration S] [--offset S]\n"
      "         [--footage FILM]\n"
      "       csv2avi --preview INPUT.csv... [--row N | --at T] [--fps RATE] [-o FRAME.png | -o FOLDER/]\n"
      "         [-j N] [--force] [--strict] [--scale F] [--columns N] [--margin PX] [--backdrop ALPHA]\n"
      "         [--style FILE] [--gauges LIST] [--colour #RRGGBB]\n"
      "         [--time COLUMN|none] [--gap S] [--offset S] [--footage FILM]\n"
      "       csv2avi --help | --version\n")) +
         tr("       csv2avi --window [INPUT.csv...]\n");
}

// The usage comes first, then paragraphs that are each a message of their own, with a "\n" between
// them for the blank line; the --window entry follows its paragraph directly. Ranges, defaults and
// format names are typed out here and not taken from the code, so a change to a default in
// CliOptions or to a limit in a check has to be made in this text as well.
std::string cliHelp() {
  return cliUsage() + "\n" + tr(
      "Converts a chart data file into an uncompressed 32-bit AVI with alpha: one gauge per\n"
      "column, one frame per data row, one frame per second. Without -o the video goes beside\n"
      "the input, named as the input with the format's extension (.avi, .mov or .webm) in place\n"
      "of its last extension (.png for a preview). Standard output receives only the path of\n"
      "the file written.\n"
      "\n"
      "The chart data file is CSV text, UTF-8 (or CP932 with --encoding cp932):\n"
      "  row 1    the gauges' labels, one per column\n"
      "  row 2    each gauge's minimum, a whole number; this row's columns are the gauges\n"
      "  row 3    each gauge's maximum, a whole number\n"
      "  row 4    each gauge's decimal places\n"
      "  row 5... one row of values per frame; only the number at the start of a cell counts\n"
      "\n"
      "  -o, --output FILE  where to write the video (or the preview PNG); a folder (a name ending\n"
      "                     in /, or a folder that is there): each input's file goes into it\n"
      "                     under its default name\n"
      "  -j, --jobs N       with several inputs, convert N files at a time (default 1)\n"
      "  --force            replace an existing output file (never the input itself)\n"
      "  --strict           fail on any warning about the data file; nothing is written\n"
      "  --encoding NAME    utf-8 (the default) or cp932 (Shift-JIS, as spreadsheets in Japan save)\n"
      "  -q, --quiet        no progress bar and no warnings\n"
      "  -v, --verbose      tell how the frames were drawn: incrementally, or in one pass and why\n"
      "  --preview          write the frame of one data row as a PNG with alpha, not the video\n"
      "  --row N            the data row the preview shows, from 1 (default 1); with --fps as a\n"
      "                     video at that rate shows it\n"
      "  --                 what follows are input files, even if they start with -\n"
      "\n"
      "Exit status: 0 the file is written; 1 failed (the message says why); 2 usage error;\n"
      "130 stopped by Ctrl+C, the video holding the frames written so far.\n") + "\n" + tr(
      "Many files: csv2avi *.csv converts each input to its own file, beside it or into the\n"
      "folder -o names (such as csv2avi rides/*.csv -o videos/ --fps 30), with the same options\n"
      "for all. A file that fails does not stop the others: at the end a line tells how many\n"
      "were written and lists each failure with its file. Exit status: 0 every file written, 1\n"
      "any failed, 130 stopped by Ctrl+C (the video being written holds its frames so far, and\n"
      "the files after it are not started). With -j N, N files are converted at a time, each\n"
      "to the same bytes as alone; a line tells each file done.\n") + "\n" + tr(
      "The video (by default one frame per data row, one frame per second, uncompressed AVI):\n"
      "  --fps RATE         frames per second, such as 30, 25 or 30000/1001 (29.97); the rows are\n"
      "                     then samples one second apart, and the gauges glide from one row's\n"
      "                     values to the next; each sector ends at its value's exact angle\n"
      "                     (without --fps at the whole degree)\n"
      "  --row-seconds S    seconds from one row to the next, such as 0.1 for 10 rows a second\n"
      "  --interpolate HOW  linear (the default with --fps) or hold (each row's values until the\n"
      "                     next row)\n"
      "  --format NAME      avi      uncompressed 32-bit AVI with alpha (the default)\n"
      "                     prores   ProRes 4444 with alpha in .mov\n"
      "                     qtrle    QuickTime Animation in .mov, lossless\n"
      "                     utvideo  Ut Video RGBA in .avi, lossless\n"
      "                     png      PNG frames in .mov, lossless\n"
      "                     webm     VP9 with alpha in .webm\n"
      "                     every format carries straight alpha; the Windows build writes avi\n"
      "                     only\n"
      "  --alpha FORM       straight (the default) or premultiplied: the AVI's colours multiplied\n"
      "                     by their alpha, for an editor set up to take them so\n"
      "With --fps the video has rows × S × RATE frames, rounded up: the last row shows for one\n"
      "row interval. A value that is missing or not a number is held, never interpolated.\n") +
      "\n" + tr(
      "On the footage's clock (moments T: seconds such as 12.5, a clock time such as 10:02:17,\n"
      "or a date and time such as 2024-05-01T10:02:17+09:00):\n"
      "  --time COLUMN      the column (its label, or its number from 1) that holds each row's\n"
      "                     moment: seconds, [h:]mm:ss[.fff] or an ISO date and time; it is not\n"
      "                     drawn, and the gauges glide between the rows at any intervals. A\n"
      "                     column of clock times or date-times is taken without it; --time\n"
      "                     none draws every column as a gauge\n"
      "  --gap S            a hole between two rows longer than S seconds (default 10) is not\n"
      "                     glided across: the earlier row holds\n"
      "  --start T          the video's first frame (default the first row's moment); a clock\n"
      "                     time is taken on the first row's date\n"
      "  --end T            the video's end (default after the last row, shown as long as the\n"
      "                     interval before it, at most the gap)\n"
      "  --duration S       the video's length from its start, instead of --end\n"
      "  --offset S         move the data S seconds later in the video (earlier when negative)\n"
      "  --footage FILM     take the film's frame rate, length and start (its creation_time or\n"
      "                     timecode) so that the video lines up with it frame for frame; --fps,\n"
      "                     --start and --duration win over it. With --preview, the frame is\n"
      "                     laid over the film's picture of the same moment\n"
      "  --at T             the moment --preview shows (default the video's first frame)\n"
      "The .mov formats carry the start as a timecode track, the AVI and WebM as their date.\n") +
      "\n" + tr(
      "The gauges, in the video and the preview (by default one row of gauges 280 pixels high,\n"
      "edge to edge, with clear holes):\n"
      "  --scale F          every length of the gauges times F, from 0.25 to 8, drawn sharp at\n"
      "                     that size: 1 for footage 1080 pixels high, 1.33 for 1440, 2 for 2160\n"
      "  --columns N        at most N gauges in a row, the rest in further rows below\n"
      "  --margin PX        a clear border of PX pixels of the unscaled gauges (times F) on every\n"
      "                     side, from 0 to 10000\n"
      "  --backdrop ALPHA   fill each gauge's hole with black at this opacity, from 0 (none, the\n"
      "                     default) to 255, so that the white text shows over a bright scene\n") +
      "\n" + tr(
      "How the gauges look and which columns they show, in the video and the preview:\n"
      "  --style FILE       colours, value zones, units, header rows, order and layout of the\n"
      "                     gauges from a TOML file (see the README); the options win over it\n"
      "  --gauges LIST      the columns drawn, in this order: labels or column numbers from 1,\n"
      "                     separated by commas, such as 3,1 or Speed,HR\n"
      "  --colour #RRGGBB   every gauge's value sector in this colour (#RRGGBBAA: with an\n"
      "                     opacity); the style's zones still colour their values\n") +
      "\n" + tr(
      "Without arguments csv2avi opens its window: a dialog asks for the chart data file,\n"
      "another for the video (proposing the input's name up to its first dot, with .avi),\n"
      "and a progress bar with a Stop button shows the conversion. It needs a desktop.\n") + tr(
      "  --window FILE...   open the window for these chart data files, one after the other:\n"
      "                     for each only the dialog for its video (the file manager's \"Open\n"
      "                     With\" and a file dropped on csv2avi.exe do the same); takes no\n"
      "                     other option\n");
}
