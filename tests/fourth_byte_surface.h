#pragma once
#include <memory>
#include <string>

#include "render/frame_surface.h"

// A FrameSurfaceFactory: the platform's surface, whose texts leave every pixel's fourth byte
// as it was, as a library whose pixels hold no alpha may draw them. The ring cache must then
// draw an opaque text over colours in two drawings of both passes, as for any other text.
std::unique_ptr<FrameSurface> textKeepsFourthByteSurface(int width, int height, std::string* err);
