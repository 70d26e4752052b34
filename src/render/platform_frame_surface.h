#pragma once
#include <memory>
#include <string>

#include "render/frame_surface.h"

// The frame surface of the drawing backend this build has: Cairo on Linux, GDI on Windows. A
// FrameSurfaceFactory; null with a reason when the surface cannot be made.
std::unique_ptr<FrameSurface> createPlatformFrameSurface(int width, int height,
                                                         std::string* err);

// Why this build's drawing takes no frame of this size (empty when it takes one), asked before
// any memory is had: the reasons createPlatformFrameSurface gives for a size.
std::string frameSizeRefusal(int width, int height);
