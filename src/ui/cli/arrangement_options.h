#pragma once
#include <string>

#include "render/frame_style.h"

// The words of --scale, --columns, --margin and --backdrop as given; empty when not given.
struct ArrangementWords {
  std::string scale, columns, margin, backdrop;
};

// Reads the options into `arrangement`. False and the reason, in the user's language, naming
// the option and the values it takes, on a word it cannot take.
bool readArrangement(const ArrangementWords& words, GaugeArrangement* arrangement,
                     std::string* err);

// Why a frame of this size, laid out as `arrangement` asks, cannot be drawn: the drawing's own
// reason and the options that made it so large, in the user's language. Empty when it can.
std::string arrangementRefusal(const GaugeArrangement& arrangement, int width, int height);
