/*
 * Runs a callback over a list of files on one or more threads, then sums up how each ended. The
 * workers claim indices from one atomic counter until it passes the last file or the shared stop
 * is set, and each stores its result in the slot of its index. The slots are read once the workers
 * are joined, which needs no lock and keeps failures in input order.
 */
#include "ui/cli/file_batch.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>

#include "base/path_text.h"
#include "ui/cli/failure_record.h"
#include "ui/cli/terminal.h"
#include "ui/cli/translate.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFailed = 1;
constexpr int kStopped = 130;  // as a shell reports a program ended by Ctrl+C

// What became of a file; a file after Ctrl+C is never started.
struct FileEnd {
  bool started = false;
  int status = 0;
  std::string reason;  // the first failure told while the file was done
};

std::string placeText(std::size_t number, std::size_t count) {
  return "[" + std::to_string(number) + "/" + std::to_string(count) + "]";
}

// Hands out the files in input order to as many workers as do them at a time.
class Turns {
 public:
  Turns(const Batch& batch, const FileRun& run)
      : batch_(batch), run_(run), ends_(batch.inputs.size()) {}

  void work() {
    // The stop is checked before an index is taken, so nothing more is claimed after it. With 3
    // files, the fetch that gives 3 ends its worker's loop.
    for (std::size_t i; !stop_.stopped() && (i = next_++) < batch_.inputs.size();) doFile(i);
  }

  const std::vector<FileEnd>& ends() const { return ends_; }
  bool stopped() const { return stop_.stopped(); }

 private:
  bool severalAtATime() const { return batch_.jobs > 1; }

  void doFile(std::size_t i) {
    FileTurn turn;
    const std::size_t count = batch_.inputs.size();
    turn.label = placeText(i + 1, count) + " " + pathText(batch_.inputs[i].filename());
    turn.bar = batch_.quiet || severalAtATime() ? ProgressBar::Show::Never
                                                : ProgressBar::Show::IfTerminal;
    turn.stop = &stop_;
    // Lives on the worker's own thread, where the run's failures must be told to reach it, and
    // starts empty for each file.
    FailureRecord record;
    FileEnd& end = ends_[i];
    end.status = run_(batch_.inputs[i], batch_.outputs[i], turn);
    end.started = true;
    end.reason = record.first();
    // Counts files in the order they end, not their input order: if the third of three ends first,
    // its line says [1/3].
    const int done = ++done_;
    if (severalAtATime() && !batch_.quiet && isTerminal(stderr))
      std::fputs(fileDoneLine(done, int(count), batch_.inputs[i], end.status).c_str(), stderr);
  }

  const Batch& batch_;
  const FileRun& run_;
  BatchStop stop_;
  // Sized once and never resized, so workers can write different slots at the same time.
  std::vector<FileEnd> ends_;
  std::atomic<std::size_t> next_{0};
  std::atomic<int> done_{0};
};

// Workers beside this thread, as many as the jobs ask and the files need; fewer when the
// system gives no more threads.
void workTogether(Turns& turns, int jobs, std::size_t files) {
  std::vector<std::thread> workers;
  // The calling thread works too: 4 jobs and 3 files start 2 threads beside it.
  const std::size_t more = std::min<std::size_t>(std::size_t(jobs), files) - 1;
  for (std::size_t w = 0; w < more; ++w) {
    try {
      workers.emplace_back([&turns] { turns.work(); });
    } catch (const std::system_error&) {
      // The threads already started and the calling one share out all the files, so this costs
      // speed, not results.
      break;
    }
  }
  turns.work();
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

int runBatch(const Batch& batch, const FileRun& run) {
  Turns turns(batch, run);
  workTogether(turns, batch.jobs, batch.inputs.size());
  int written = 0, stopped = 0, notStarted = 0;
  std::vector<FileFailure> failures;
  for (std::size_t i = 0; i < turns.ends().size(); ++i) {
    const FileEnd& end = turns.ends()[i];
    if (!end.started) ++notStarted;
    else if (end.status == 0) ++written;
    else if (end.status == kStopped) ++stopped;
    else failures.push_back({batch.inputs[i], end.reason});
  }
  const int count = int(batch.inputs.size());
  // A quiet batch still gets its summary when a file failed, was stopped or never started.
  if (written < count || !batch.quiet)
    std::fputs(batchSummary(written, count, batch.previews, failures, stopped, notStarted).c_str(),
               stderr);
  // A stop outranks failures: one failed file and one stopped give 130, not 1.
  if (turns.stopped() || stopped > 0) return kStopped;
  return failures.empty() ? 0 : kFailed;
}

std::string fileDoneLine(int done, int count, const fs::path& input, int status) {
  const char* pattern = status == 0          ? tr("{1} {2} written")
                        : status == kStopped ? tr("{1} {2} stopped")
                                             : tr("{1} {2} failed");
  return fill(pattern, {placeText(std::size_t(done), std::size_t(count)),
                        pathText(input.filename())}) + "\n";
}

std::string batchSummary(int written, int count, bool previews,
                         const std::vector<FileFailure>& failures, int stopped, int notStarted) {
  // In English, 4 videos with one of each outcome give "1 of 4 videos written, 1 failed, 1 stopped
  // by Ctrl+C, 1 not started:", the colon leading into the failure list.
  std::string line = "csv2avi: " + fill(previews ? tr("{1} of {2} previews written")
                                                 : tr("{1} of {2} videos written"),
                                        {std::to_string(written), std::to_string(count)});
  if (!failures.empty()) line += fill(tr(", {1} failed"), {std::to_string(failures.size())});
  if (stopped > 0) line += fill(tr(", {1} stopped by Ctrl+C"), {std::to_string(stopped)});
  if (notStarted > 0) line += fill(tr(", {1} not started"), {std::to_string(notStarted)});
  line += failures.empty() ? "\n" : ":\n";
  for (const FileFailure& f : failures)
    line += "  " + pathText(f.input) + ": " + (f.reason.empty() ? tr("failed") : f.reason) + "\n";
  return line;
}
