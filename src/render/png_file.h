#pragma once
#include <filesystem>
#include <string>

#include "render/frame_surface.h"

// Writes a finished frame as a PNG with its alpha, through the drawing backend this build has.
// PNG holds straight alpha, so the colours are un-premultiplied on the way. False and a reason
// on failure.
bool writePng(const FrameSurface& frame, const std::filesystem::path& path, std::string* err);
