#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/cli/batch_stop.h"
#include "ui/cli/progress_bar.h"

// How one file of the command line is shown and stopped.
struct FileTurn {
  std::string label;  // before its progress bar: "[2/3] b.csv"; empty for a single file
  ProgressBar::Show bar = ProgressBar::Show::IfTerminal;
  BatchStop* stop = nullptr;  // among several files; none: Ctrl+C stops this file's run
};

// One file done: its input, the file it is written to, how its run is shown. Returns the
// exit status of a single-file run: 0 written, 130 stopped, anything else failed.
using FileRun = std::function<int(const std::filesystem::path& input,
                                  const std::filesystem::path& output, const FileTurn& turn)>;

// What the command line does with several files, and tells.
struct Batch {
  std::vector<std::filesystem::path> inputs;
  std::vector<std::filesystem::path> outputs;  // one for each input
  int jobs = 1;          // files done at a time
  bool quiet = false;    // no progress, and no summary when every file is written
  bool previews = false;  // the files are preview PNGs, not videos
};

// Does each file in turn, `batch.jobs` at a time, each whatever became of the others, and
// none after Ctrl+C; then tells on stderr how many were written and each failure with its
// file. One at a time, each file's progress bar names it; several at a time, a line tells
// each file done, on a terminal. Returns 0 when every file was written, 130 when Ctrl+C
// stopped the files, else 1.
int runBatch(const Batch& batch, const FileRun& run);

// The line that tells a file done among several at a time: "[2/3] b.csv written".
std::string fileDoneLine(int done, int count, const std::filesystem::path& input, int status);

// What the command line tells at the end of several files: how many of them were written,
// and each failure (`failures`: its file and its reason), in input order.
struct FileFailure {
  std::filesystem::path input;
  std::string reason;
};
std::string batchSummary(int written, int count, bool previews,
                         const std::vector<FileFailure>& failures, int stopped, int notStarted);
