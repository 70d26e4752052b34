#include "video/file_size_limit.h"

// Windows has no size limit that signals: a write past one already fails.
void failWritesPastFileSizeLimit() {}
