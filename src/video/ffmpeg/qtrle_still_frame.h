#pragma once
extern "C" {
#include <libavcodec/packet.h>
}

// QuickTime Animation spells a frame that changes nothing as a chunk of 7 bytes: its size, a
// header of no lines, the end code. FFmpeg's decoder gives no picture for a chunk under 8
// bytes, and a player built on it that goes by the pictures it gets (GStreamer) moves the
// pictures after it to the wrong times. Such a packet becomes the same frame spelled out:
// a header for one line from line 0, and that line skipping no pixel and ending at once. A
// decoder then gives the previous picture again, at this frame's time. False when there was
// no memory to grow the packet (it is then unchanged).
bool spellOutStillFrame(AVPacket* packet);
