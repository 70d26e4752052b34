#pragma once
#include <memory>
#include <string>

#include "video/video_output.h"

// Our own uncompressed 32-bit AVI as a video output: each frame goes to the file as it was
// drawn, colours premultiplied. Creating it makes the stream; begin() writes the header, with
// the date and time of the shape's start ('IDIT') when it has one with a date.
std::unique_ptr<VideoOutput> makeAviOutput(std::unique_ptr<ByteSink> sink,
                                           const VideoShape& shape, std::string* err);
