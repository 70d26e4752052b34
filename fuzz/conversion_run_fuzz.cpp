// A whole conversion run from a small chart data file into memory, on a disk that may fill
// up and with a user who may press Stop. The input is two control bytes, then the file:
//   byte 0: room on the disk, 16 × byte² bytes (0 to about 1 MB: the header takes ~16 KB,
//           a frame of one gauge 313,600 bytes, so that a run draws a few frames at most);
//   byte 1: bit 0 reads the file as CP932 instead of UTF-8; the other bits, when not all 0,
//           press Stop after that many appends to the file.
// Whatever way the run ends, it ends as the run promises: one report to the front-end that
// says how, the outcome it returns (none for Stop), and a file whose counts and indexes agree with the frames in it, every frame
// of the chart's size with colours premultiplied by alpha, the last one as its record draws.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/straight_alpha.h"
#include "convert/csv2avi.h"
#include "fuzz/finding.h"
#include "fuzz/flaky_sink.h"
#include "input/chart_reader.h"
#include "render/two_pass_frame.h"
#include "render/platform_frame_surface.h"
#include "tests/avi_contents.h"

namespace fs = std::filesystem;

namespace {

class ScriptedFrontEnd : public FrontEnd {
 public:
  fs::path input;
  fs::path output;
  std::vector<RunOutcome> reported;

  bool chooseFiles(fs::path& in, fs::path& out) override {
    in = input;
    out = output;
    return true;
  }
  void report(const RunOutcome& outcome) override { reported.push_back(outcome); }
};

// The folder the input file is written into, made once per process and removed at its end.
class WorkFolder {
 public:
  WorkFolder() {
    std::string name = (fs::temp_directory_path() / "csv2avi-fuzz-XXXXXX").string();
    require(mkdtemp(name.data()) != nullptr, "cannot make a folder for the input file");
    path_ = name;
  }
  ~WorkFolder() {
    std::error_code ignored;  // a folder left in the temporary directory harms nobody
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& workFolder() {
  static const WorkFolder folder;
  return folder.path();
}

void writeInput(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  require(out.good(), "cannot write the input file " + path.string());
}

// The chart data file as the run reads it: the header, and the values of every record that
// makes a frame.
struct Chart {
  ChartHeader header;
  std::vector<std::vector<float>> frames;
};

Chart chartOf(const std::string& csv, TextEncoding encoding) {
  std::istringstream in(csv, std::ios::binary);
  ChartReader reader(in, encoding);
  Chart chart;
  chart.header = reader.header();
  while (const std::optional<ChartRow> row = reader.nextRow())
    chart.frames.push_back(row->values().values);
  return chart;
}

// The last frame in the file is what a fresh frame draws of its record, with straight colours:
// the one frame the run reuses for every record keeps nothing of the records before.
void checkLastFrame(const std::vector<std::uint8_t>& file, const AviContents& parts,
                    const Chart& chart) {
  if (parts.scanned.empty()) return;
  std::string err;
  const std::unique_ptr<TwoPassFrame> frame =
      TwoPassFrame::create(chart.header, createPlatformFrameSurface, &err);
  require(frame != nullptr, "the chart's frame cannot be made again: " + err);
  frame->paint(chart.frames.at(parts.scanned.size() - 1));
  const FrameSurface& s = frame->surface();
  const std::size_t rowBytes = std::size_t(s.width()) * 4;
  const auto* pixels = reinterpret_cast<const std::uint8_t*>(s.pixels());
  for (int y = 0; y < s.height(); ++y) {  // the file holds the rows bottom-up
    const int row = s.rowOrder() == RowOrder::TopDown ? s.height() - 1 - y : y;
    std::vector<std::uint8_t> drawn(rowBytes);
    straightPixels(pixels + std::size_t(row) * rowBytes, drawn.data(), std::size_t(s.width()));
    const auto stored = file.begin() + std::ptrdiff_t(parts.scanned.back() + y * rowBytes);
    require(std::equal(drawn.begin(), drawn.end(), stored),
            "the last frame differs from its record drawn afresh, in row " + std::to_string(y));
  }
}

// Grey levels, none where a pixel is transparent: the two passes' greys made straight.
void checkPixels(const std::vector<std::uint8_t>& file, const AviContents& parts) {
  const std::uint32_t bytes = frameBytesOf(parts);
  for (std::uint64_t at : parts.scanned)
    for (std::uint64_t p = at; p + 4 <= at + bytes; p += 4) {
      const std::uint8_t b = file[p], g = file[p + 1], r = file[p + 2], a = file[p + 3];
      require(b == g && g == r && (a != 0 || b == 0), "a pixel that is not a straight grey");
    }
}

TextEncoding encodingOf(std::uint8_t control) {
  return control & 1 ? TextEncoding::Cp932 : TextEncoding::Utf8;
}

struct Result {
  RunOutcome outcome;
  std::vector<RunOutcome> reported;
  bool sinkMade = false;
  std::vector<std::uint8_t> file;
  int progress = 0;
};

Result runConversion(const std::string& csv, std::uint8_t room, std::uint8_t control) {
  ScriptedFrontEnd ui;
  ui.input = workFolder() / "in.csv";
  ui.output = workFolder() / "out.avi";
  writeInput(ui.input, csv);
  RunState state;
  Result result;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  const ByteSinkFactory makeSink = [&](const fs::path&, std::string*) {
    auto sink = std::make_unique<FlakySink>(
        FlakySink::Faults{.capacity = 16ull * room * room});
    const unsigned stopAfter = control >> 1;
    if (stopAfter)
      sink->afterAppend = [&state, stopAfter](std::uint64_t n) {
        if (n >= stopAfter) state.bAbort = 1;
      };
    bytes = sink->bytes();
    result.sinkMade = true;
    return sink;
  };
  result.outcome = csv2avi(ui, state, createPlatformFrameSurface, encodingOf(control), makeSink);
  result.reported = ui.reported;
  result.progress = state.iProgress;
  if (bytes) result.file = *bytes;
  return result;
}

// What the output may hold, by how the run ended.
struct Expected {
  bool file = true;      // false: the run ended before it made the output
  long long atMost = 0;  // frames
};

// A failed run says which step failed and why; here only making the frame and writing can
// fail.
Expected checkFailure(const Result& r, long long records) {
  const RunOutcome& o = r.outcome;
  require(!o.reason.empty(), "a failure without a reason");
  if (o.failure == Failure::MakeFrame) {
    require(!r.sinkMade && r.progress == 0, "a frame that cannot be made, and yet an output");
    return {.file = false};
  }
  const bool header = o.failure == Failure::WriteHeader;
  require(header || o.failure == Failure::WriteOutput,
          "a failure other than writing: " + o.reason);
  return {.file = true, .atMost = header ? 0 : records};
}

// The run told its front-end how it ended, once, as it returns it; after Stop nothing.
Expected checkEnding(const Result& r, long long records) {
  using Kind = RunOutcome::Kind;
  const RunOutcome& o = r.outcome;
  require(o.kind != Kind::Cancelled, "a run that chose its files was cancelled");
  if (o.kind == Kind::Stopped)
    require(r.reported.empty(), "a report after Stop");
  else
    require(r.reported == std::vector{o}, "the run's end not reported once as returned");
  if (o.kind == Kind::Failed) return checkFailure(r, records);
  require(o.reason.empty(), "a reason without a failure");
  return {.file = true, .atMost = records};
}

void checkFile(const Result& r, const Chart& chart, const Expected& expected) {
  require(r.sinkMade && r.progress == 100, "the run ended without its output or its 100 %");
  if (expected.atMost == 0 && r.file.empty()) return;  // the header could not be written
  AviContents parts;
  std::string err;
  require(readConsistentAvi(r.file, &parts, &err), err);
  const auto frames = static_cast<long long>(parts.scanned.size());
  const auto records = static_cast<long long>(chart.frames.size());
  const std::string counts = std::to_string(frames) + " frames of " + std::to_string(records) +
                             " records";
  require(frames <= expected.atMost, counts);
  if (r.outcome.kind == RunOutcome::Kind::Finished) require(frames == records, counts);
  require(std::uint64_t(parts.avihWidth) * parts.avihHeight * 4 == frameBytesOf(parts),
          "frames not of 32-bit pixels of the chart's size");
  checkPixels(r.file, parts);
  checkLastFrame(r.file, parts, chart);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string csv(reinterpret_cast<const char*>(data) + 2, size - 2);
  const Result r = runConversion(csv, data[0], data[1]);
  const Chart chart = chartOf(csv, encodingOf(data[1]));
  const Expected expected = checkEnding(r, static_cast<long long>(chart.frames.size()));
  if (expected.file) checkFile(r, chart, expected);
  return 0;
}
