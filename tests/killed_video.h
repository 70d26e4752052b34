#pragma once
// A conversion killed while it writes, as a crash or a power cut stops it, and what the file
// it leaves holds.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The file's size as a `whileRunning` watched it grow, up to the kill, and once more after the
// program had ended. A busy machine may leave the watcher asleep for a while between two
// looks and between its last look and the kill: what was written then counts too.
struct GrowthLog {
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<Clock::time_point, std::uintmax_t>> sizes;
  Clock::time_point killedAt;
  std::uintmax_t finalSize = 0;  // once the killed program had ended

  // The size at the last look a second or more before the kill (0 when there was none).
  std::uintmax_t sizeASecondBefore() const;
  // Bytes written from then on.
  std::uintmax_t lastSecond() const { return finalSize - sizeASecondBefore(); }
};

// A `whileRunning` (see run_program.h) that kills the program with SIGKILL once `file` holds
// `bytes`, noting how the file grew on the way, and waits for it to end (without reaping it,
// which stays the runner's) to note the size it left. A deadline of five minutes only keeps a
// broken program from hanging the test.
std::function<void(int pid)> killOnceWritten(const std::filesystem::path& file,
                                             std::uintmax_t bytes, GrowthLog* log);

// The file's bytes.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);

// Frame chunks ('00db') wholly in the file, counted or not: the chunks are walked one after
// another from the first 'movi' on, into every 'RIFF' and 'LIST', to the first that is cut off.
long framePresent(const std::vector<std::uint8_t>& bytes);

// A chart of `gauges` gauges and `rows` data rows of moving values.
std::string movingChart(int gauges, int rows);
