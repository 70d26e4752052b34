// The encoded formats from the encoders' module, loaded the first time one is asked for. FFmpeg
// and the hundred libraries it needs take several times longer to load than the rest of the
// program: a conversion to our own AVI does without them.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "video/encoded_output.h"

namespace {

using Entry = bool (*)(VideoFormat, VideoOutputFactory*);

struct Encoders {
  Entry entry = nullptr;
  std::string failure;  // why the module could not be loaded
};

// Beside the program in the build; in its own folder of the libraries once installed (the
// path from the program's folder, set by the build). Never from the search path or the
// working folder.
std::filesystem::path modulePath() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : program.parent_path();
  const std::filesystem::path beside = folder / CSV2AVI_ENCODERS_MODULE;
  if (std::filesystem::exists(beside, ec)) return beside;
  return folder / CSV2AVI_INSTALLED_MODULE_DIR / CSV2AVI_ENCODERS_MODULE;
}

Encoders load() {
  const std::filesystem::path path = modulePath();
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return {nullptr, ::dlerror()};
  auto entry = reinterpret_cast<Entry>(::dlsym(module, "csv2avi_encoded_output"));
  if (!entry) return {nullptr, path.string() + ": no encoders in the module"};
  return {entry, {}};  // stays loaded until the program ends
}

const Encoders& encoders() {
  static const Encoders loaded = load();
  return loaded;
}

}  // namespace

std::optional<VideoOutputFactory> encodedOutput(VideoFormat format) {
  VideoOutputFactory factory;
  if (!encoders().entry || !encoders().entry(format, &factory)) return std::nullopt;
  return factory;
}

std::string encodersFailure() { return encoders().failure; }
