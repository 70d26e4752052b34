#pragma once
#include <memory>
#include <string>

#include "render/frame_surface.h"
#include "video/film.h"

// The gauges' frame laid over a film's picture, as an editor shows the video placed on the
// footage's track without moving it: centred, straight alpha over the picture. The result
// is a surface of the picture's size from `makeSurface`, its colours premultiplied as every
// finished frame's; null with a reason when it cannot be made.
std::unique_ptr<FrameSurface> overlayOnFilm(const FrameSurface& gauges, const FilmPicture& film,
                                            const FrameSurfaceFactory& makeSurface,
                                            std::string* err);
