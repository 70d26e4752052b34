#pragma once
#include <filesystem>
#include <string>

// A fresh folder with a name of its own under the system's temporary folder, removed with
// everything in it. Names made by mkdtemp never collide, also between test processes that
// run at the same time.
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

// A file holding `bytes` in a TempDir of its own.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes, const std::string& name = "file.csv");
  const std::filesystem::path& path() const { return path_; }

 private:
  TempDir dir_;
  std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);
