#pragma once
#include <memory>
#include <string>

#include "render/frame_surface.h"

// A FrameSurfaceFactory: the platform's surface, whose canvas draws full white (and the mask's
// full blue) a shade darker, in both passes alike. One pass still gives the same frames as the
// two passes, but the rings are no longer white on black, which the ring cache's
// measures need: it draws in one pass from the first frame.
std::unique_ptr<FrameSurface> dimSurface(int width, int height, std::string* err);
