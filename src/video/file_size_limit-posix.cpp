/*
 * Ignores SIGXFSZ process-wide, so the write itself returns the error.
 */
#include <csignal>

#include "video/file_size_limit.h"

void failWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
