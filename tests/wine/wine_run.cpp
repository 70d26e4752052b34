/*
 * Builds a Wine command line and its environment for the shared program runner, and respells Linux
 * paths for Windows programs.
 */
#include "tests/wine/wine_run.h"

#include <algorithm>

namespace fs = std::filesystem;

fs::path windowsBuild() { return CSV2AVI_WINDOWS_BUILD; }

ProgramResult runUnderWine(const fs::path& program, std::vector<std::string> args,
                           const std::function<void(int pid)>& whileRunning,
                           const std::vector<std::string>& environment) {
  std::vector<std::string> env = {"WINEPREFIX=" CSV2AVI_WINE_PREFIX, "WINEDEBUG=-all",
                                  "DISPLAY=", "LC_ALL=C.UTF-8", "LANGUAGE="};
  // The caller's entries come last, so its LC_ALL follows the default one in the list.
  env.insert(env.end(), environment.begin(), environment.end());
  args.insert(args.begin(), {CSV2AVI_WINE, program.string()});
  return runProgram(args, whileRunning, env);
}

std::string windowsPath(const fs::path& linuxPath) {
  std::string path = "Z:" + fs::absolute(linuxPath).string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}
