#pragma once
#include <string>
#include <string_view>

#include "render/frame_style.h"

// The words of --scale, --columns, --margin and --backdrop as given; empty when not given.
struct ArrangementWords {
  std::string scale, columns, margin, backdrop;
};

// One of the layout settings, which a style file gives as the command line does.
enum class ArrangementSetting { Scale, Columns, Margin, Backdrop };

// Whether `value` is one the setting takes: in its range, and whole where it counts.
bool arrangementFits(ArrangementSetting setting, double value);
// Puts a value that fits into its place in `arrangement`.
void setArrangement(ArrangementSetting setting, double value, GaugeArrangement* arrangement);
// What the setting takes, in the user's language, naming it as `name` ("--scale", "scale").
std::string arrangementNeeds(ArrangementSetting setting, std::string_view name);

// Reads the options into `arrangement`. False and the reason, in the user's language, naming
// the option and the values it takes, on a word it cannot take.
bool readArrangement(const ArrangementWords& words, GaugeArrangement* arrangement,
                     std::string* err);

// Why a frame of this size, laid out as `arrangement` asks, cannot be drawn: the drawing's own
// reason and the options that made it so large, in the user's language. Empty when it can.
std::string arrangementRefusal(const GaugeArrangement& arrangement, int width, int height);
