/*
 * Kills a converting program partway through its output and measures what survives. The callback
 * from killOnceWritten polls the file's size into the GrowthLog until the kill, and
 * sizeASecondBefore later searches those looks. framePresent then counts the frames in the bytes
 * that readBytes loaded, while movingChart makes input for a conversion.
 */
#include "killed_video.h"

#include <signal.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "riff_reader.h"

std::uintmax_t GrowthLog::sizeASecondBefore() const {
  std::uintmax_t size = 0;
  // Looks are stored in time order, so the last match wins: for looks at 8.9 s and 9.1 s and a
  // kill at 10 s, the one at 8.9 s counts.
  for (const auto& [when, seen] : sizes)
    if (killedAt - when >= std::chrono::seconds(1)) size = seen;
  return size;
}

namespace {

std::uintmax_t sizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A file not created yet counts as empty, so the polling goes on.
  return ec ? 0 : size;
}

}  // namespace

std::function<void(int pid)> killOnceWritten(const std::filesystem::path& file,
                                             std::uintmax_t bytes, GrowthLog* log) {
  return [file, bytes, log](int pid) {
    const auto deadline = GrowthLog::Clock::now() + std::chrono::minutes(5);
    for (std::uintmax_t size = 0; size < bytes && GrowthLog::Clock::now() < deadline;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      size = sizeOf(file);
      // The log is held by pointer and must outlive the callback.
      log->sizes.emplace_back(GrowthLog::Clock::now(), size);
    }
    log->killedAt = GrowthLog::Clock::now();
    kill(pid, SIGKILL);
    siginfo_t ended{};
    // The final size is taken only after this wait, when the program can write no more. WNOWAIT
    // leaves the exit status for the runner to collect.
    waitid(P_PID, id_t(pid), &ended, WEXITED | WNOWAIT);
    log->finalSize = sizeOf(file);
  };
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(file));
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

long framePresent(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t at = 12;  // into 'RIFF' 'AVI '
  long frames = 0;
  bool inMovi = false;
  while (at + 12 <= bytes.size()) {
    const std::string id = fourccAt(bytes, at);
    const std::uint64_t size = le32At(bytes, at + 4);
    if (id == "RIFF" || id == "LIST") {
      // Once set, inMovi stays set. An entered list advances by its 12-byte header alone, so its
      // size field, perhaps not yet up to date, does not matter.
      inMovi = inMovi || fourccAt(bytes, at + 8) == "movi";
      // Lists before 'movi' are skipped whole; from 'movi' on, every list is entered.
      at += inMovi ? 12 : 8 + size + size % 2;
      continue;
    }
    if (at + 8 + size > bytes.size()) break;
    if (inMovi && id == "00db") ++frames;
    // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + size % 2;
  }
  return frames;
}

std::string movingChart(int gauges, int rows) {
  std::string csv;
  for (const char* header : {"g", "0", "200", "1"}) {
    for (int g = 0; g < gauges; ++g) csv += (g ? "," : "") + std::string(header);
    csv += "\n";
  }
  for (int r = 0; r < rows; ++r) {
    for (int g = 0; g < gauges; ++g) {
      // Values stay within 10 to 190, inside the header's 0 to 200, and each gauge is shifted by
      // one radian.
      const double v = 100 + 90 * std::sin(r / 17.0 + g);
      csv += (g ? "," : "") + std::to_string(std::lround(v * 10) / 10.0);
    }
    csv += "\n";
  }
  return csv;
}
