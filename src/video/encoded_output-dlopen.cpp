// The encoded formats from the encoders' module (encoders_module.h).
#include "video/encoded_output.h"

#include "video/encoders_module.h"

namespace {

using Entry = bool (*)(VideoFormat, VideoOutputFactory*);

Entry entry() { return reinterpret_cast<Entry>(encodersModuleEntry("csv2avi_encoded_output")); }

}  // namespace

std::optional<VideoOutputFactory> encodedOutput(VideoFormat format) {
  VideoOutputFactory factory;
  // A null entry covers both a module that did not load and one that lacks this symbol.
  if (!entry() || !entry()(format, &factory)) return std::nullopt;
  return factory;
}

std::string encodersFailure() {
  const std::string failure = encodersModuleFailure();
  // A module can load and still lack the entry; its failure is then empty, so the lookup decides.
  if (!failure.empty() || entry()) return failure;
  return "the encoders' module has no encoders";
}
