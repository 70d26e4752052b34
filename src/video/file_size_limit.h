#pragma once

// Makes a write past the process's file size limit (a shell's `ulimit -f`) fail with "File
// too large", as any other full disk does, instead of ending the program with a signal: the
// frames before it then stay in a closed file and the user is told. Once per process, before
// the first file is written.
void failWritesPastFileSizeLimit();
