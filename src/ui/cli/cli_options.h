#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "convert/frame_timing.h"
#include "convert/gauge_choice.h"
#include "input/text_encoding.h"
#include "render/frame_style.h"
#include "ui/cli/arrangement_options.h"
#include "ui/cli/clock_options.h"
#include "video/video_format.h"

// What the command line asks for.
struct CliOptions {
  enum class Action { Convert, Preview, Help, Version };
  Action action = Action::Convert;
  std::vector<std::filesystem::path> inputs;  // each converted to its own file, in turn
  std::filesystem::path input;                // the one converted now
  std::filesystem::path output;  // empty: the input's name with the output's extension; a
                                 // folder: that name in it
  int jobs = 1;                  // files converted at a time
  bool force = false;
  bool quiet = false;
  bool verbose = false;  // tells how the frames were drawn
  bool strict = false;  // warnings about the data file fail the run before anything is written
  TextEncoding encoding = TextEncoding::Utf8;
  long long row = 1;  // data row shown by a preview, from 1
  // The video: its format, and when its frames are shown (without --fps one frame per data
  // row at one frame per second).
  VideoFormat format = VideoFormat::Avi;
  FrameTiming timing;
  bool fpsGiven = false;            // --fps: a film's rate does not replace it
  bool interpolationGiven = false;  // --interpolate: a time column's default does not replace it
  bool rowSecondsGiven = false;
  // The footage's clock: a time column, the video's span, a film to match.
  ClockOptions clock;
  // How the frames are drawn: with --fps the sectors end at the values' exact angles (also in
  // a preview, to show a frame as such a video does); the AVI's alpha form.
  FrameStyle style;
  // The gauges' looks and columns beyond the file's header: they are found among the file's
  // columns once its header is read, into `choice` and the style's colours and looks.
  std::filesystem::path styleFile;  // --style; empty: none
  std::vector<std::string> gauges;  // --gauges: labels or column numbers; empty: not given
  std::optional<Paint> colour;      // --colour
  ArrangementWords arrangementWords;  // as given: they win over a style file's layout
  GaugeChoice choice;
};

// Parses the arguments after the program name. Null and a reason, in the user's language, on
// a usage error.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args,
                                          std::string* err);

// The forms of the command, in the user's language.
std::string cliUsage();
// The usage followed by what the program does, its options and exit statuses.
std::string cliHelp();
