#pragma once
#include <filesystem>
#include <string>

#include "tests/editors/picture.h"

// Programs from Debian that lay a video over footage as an editor's timeline does, rendering
// one frame of the result to a PNG file without a display.
enum class Editor {
  Melt,       // MLT (the engine of Kdenlive and Shotcut) with one of its transitions
  GStreamer,  // GStreamer's compositor element, through gst-launch-1.0
};

struct Compositor {
  Editor editor;
  const char* transition;  // the MLT transition; "compositor" for GStreamer
};

// "melt affine", "gstreamer compositor"
std::string nameOf(const Compositor& compositor);

// A video laid at the top-left corner of a plain background of its size.
struct Scene {
  std::filesystem::path video;
  int width = 0;
  int height = 0;
  int frames = 0;  // the video's
  int frame = 0;   // the one rendered, from 0, at the project's rate
  Rgb background;
  int projectRate = 1;  // the timeline's frames a second (MLT only; GStreamer takes the video's)
};

enum class RenderResult {
  Rendered,
  NoDecoder,  // the program has no decoder for the video
  Failed,
};

struct Render {
  RenderResult result = RenderResult::Failed;
  std::string message;  // what the program said, for a failure or a surprise
};

// Renders `scene`'s frame through `compositor` into the PNG file `picture`; working files go
// into `folder`.
Render renderComposite(const Compositor& compositor, const Scene& scene,
                       const std::filesystem::path& picture, const std::filesystem::path& folder);

// False with a reason when melt does not offer `transition` (frei0r's come with
// frei0r-plugins).
bool meltOffers(const std::string& transition, std::string* err);
