#include "ui/window/window_front_end.h"

namespace fs = std::filesystem;

bool WindowFrontEnd::chooseFiles(fs::path& input, fs::path& output) {
  if (handedOver_.empty()) return chooseBoth(input, output);
  // The save dialog opens in the input's folder, also for a name given relative to where the
  // program started.
  std::error_code ec;
  input = fs::absolute(handedOver_, ec);
  if (ec) input = handedOver_;
  return chooseOutput(input, output);
}
