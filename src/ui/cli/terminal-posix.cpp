/*
 * Asks the C library whether the stream's descriptor is a terminal.
 */
#include <unistd.h>

#include "ui/cli/terminal.h"

bool isTerminal(std::FILE* stream) { return isatty(fileno(stream)); }
