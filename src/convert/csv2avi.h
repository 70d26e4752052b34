#pragma once
#include "convert/front_end.h"

// One whole conversion run: asks the front-end for the two files, reads the chart data file,
// and writes one video frame per data row until the input ends or bAbort is set. Reports
// progress in iProgress and the header rows in strLog; every failure reaches the user as a
// message through the front-end. Whatever frames were written form a closed, playable file.
// Returns 0 on every path.
int csv2avi(FrontEnd& ui);
