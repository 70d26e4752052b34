#include "video/encoders_module.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

struct Module {
  void* handle = nullptr;
  std::string failure;  // why it could not be loaded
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

Module load() {
  void* handle = ::dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, ::dlerror()};
  return {handle, {}};  // stays loaded until the program ends
}

const Module& module() {
  static const Module loaded = load();
  return loaded;
}

}  // namespace

void* encodersModuleEntry(const char* name) {
  return module().handle ? ::dlsym(module().handle, name) : nullptr;
}

std::string encodersModuleFailure() { return module().failure; }
