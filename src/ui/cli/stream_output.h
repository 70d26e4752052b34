#pragma once
#include <filesystem>

// Whether `output` is a stream rather than a file: a pipe (FIFO), a socket or a terminal,
// also when named through a link such as /dev/stdout. What is written there goes out once
// and cannot be written over, while a video file is completed at its end, back at its start
// (its header, and in AVI its indexes). A device that keeps its place like a file (/dev/null)
// is no stream. False, too, where nothing is there yet, or where the answer cannot be had:
// opening the output then tells the reason.
bool isStreamOutput(const std::filesystem::path& output);

// Whether `output` names a device rather than a file (/dev/null, a disk; on Windows NUL, CON,
// COM1 and the other names the system keeps for its devices, with any extension, and
// \\.\ paths). Players go by a file's name, never by a device's: a device needs no
// extension, and no free space is asked of it.
bool isDeviceOutput(const std::filesystem::path& output);
