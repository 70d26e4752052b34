// The entry by which the program finds the encoders in their module (encoded_output-dlopen.cpp).
#include "video/encoded_output.h"

extern "C" __attribute__((visibility("default"))) bool csv2avi_encoded_output(
    VideoFormat format, VideoOutputFactory* factory) {
  std::optional<VideoOutputFactory> output = encodedOutput(format);
  if (!output) return false;
  *factory = std::move(*output);
  return true;
}
