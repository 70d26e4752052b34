#pragma once
// A conversion killed while it writes, as a crash or a power cut stops it, and what the file
// it leaves holds.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The file's size as a `whileRunning` watched it grow, up to the kill.
struct GrowthLog {
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::uintmax_t>> sizes;

  // Bytes written in the last second before the kill.
  std::uintmax_t lastSecond() const;
};

// A `whileRunning` (see run_program.h) that kills the program with SIGKILL once `file` holds
// `bytes`, noting how the file grew on the way. A deadline of five minutes only keeps a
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
