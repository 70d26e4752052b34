#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "avi_contents.h"

// Whether the bytes are a video a player can trust, judged by what the counts and indexes
// mean rather than by where each chunk lies (so padding such as 'JUNK' may sit anywhere):
//  - the file reads as our writer's AVI (readAviContents), every offset inside the file;
//  - every '00db' chunk in a 'movi' holds one frame of strf's biSizeImage bytes;
//  - strh's length and dmlh's total frames count every frame in the file, avih's total
//    frames those of the first RIFF; avih's size is strf's;
//  - 'idx1', when there, lists the first RIFF's frames in file order, and avih says it is
//    there;
//  - the 'ix00' chunks that 'indx' names list the frames in file order: all of them, or,
//    when an index found no room at the end, those of the segments before it.
// `complete`: the writer reported every write done; then no index may lack a frame.
// `parts` receives what was read. False and a reason when any of this does not hold.
bool checkAviConsistency(const std::vector<std::uint8_t>& bytes, bool complete,
                         AviContents* parts, std::string* err);

// biSizeImage of the stream format read by readAviContents.
std::uint32_t frameBytesOf(const AviContents& parts);
