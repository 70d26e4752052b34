#pragma once
#include <filesystem>
#include <string>

// Reads our AVI files back with independent readers (ffprobe and ffmpeg), as a player or an
// editor would.

struct VideoProbe {
  int streams = 0;
  std::string codec;        // "rawvideo"
  std::string pixelFormat;  // "bgra"
  int width = 0;
  int height = 0;
  std::string frameRate;    // "1/1"
  long frames = -1;         // counted by decoding every frame
};

// False and ffprobe's words when it cannot read the file.
bool probeVideo(const std::filesystem::path& avi, VideoProbe* probe, std::string* err);

// Every frame decoded to top-down BGRA rows, one after another. False when ffmpeg fails.
bool decodeFrames(const std::filesystem::path& avi, std::string* bytes, std::string* err);

// Runs a shell command; returns its exit status and what it printed on stdout.
int runCommand(const std::string& command, std::string* out);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);
