#pragma once
#include <filesystem>
#include <ostream>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Reads our AVI files back with independent readers (ffprobe and ffmpeg), as a player or an
// editor would.

struct VideoProbe {
  int streams = 0;
  std::string codec;        // "rawvideo"
  std::string pixelFormat;  // "bgra"
  int width = 0;
  int height = 0;
  std::string frameRate;    // "1/1"
  long frames = -1;         // counted by decoding every frame; -1 when ffprobe gave no count
  bool operator==(const VideoProbe&) const = default;
};

// What ffprobe says of every video we write: one uncompressed BGRA stream at one frame per
// second.
VideoProbe ourVideo(int width, int height, long frames);
void PrintTo(const VideoProbe& probe, std::ostream* os);

// False and ffprobe's words when it cannot read the file.
bool probeVideo(const std::filesystem::path& avi, VideoProbe* probe, std::string* err);

// Every frame decoded to top-down BGRA rows, one after another. False when ffmpeg fails.
// `decoder` names the decoder when it must not be ffmpeg's choice: its native VP9 decoder
// drops the alpha of VP9 video, "libvpx-vp9" keeps it.
bool decodeFrames(const std::filesystem::path& avi, std::string* bytes, std::string* err,
                  const std::string& decoder = "");

// What ffprobe says of the first video stream: `entries` as -show_entries takes them, e.g.
// "stream=codec_name,pix_fmt,profile:stream_tags=alpha_mode", each answer by its name
// ("codec_name", "TAG:alpha_mode"). False and ffprobe's words when it cannot read the file.
bool probeEntries(const std::filesystem::path& video, const std::string& entries,
                  std::map<std::string, std::string>* values, std::string* err);

// Where one packet (one encoded frame) of a video lies in its file.
struct PacketPlace {
  std::uint64_t offset = 0;  // of its first byte
  std::uint64_t size = 0;
};

// The packets of the first video stream in order, as ffprobe finds them through the
// container's index. False and ffprobe's words when it cannot read the file.
bool probePackets(const std::filesystem::path& video, std::vector<PacketPlace>* packets,
                  std::string* err);

// Decodes the frames one at a time to top-down BGRA of `frameBytes` bytes each and hands them
// to `each` with their number, so that large files need not fit in memory. Returns how many
// whole frames ffmpeg gave, or -1 with a reason when it failed.
long decodeEachFrame(const std::filesystem::path& avi, std::size_t frameBytes,
                     const std::function<void(long, const std::string&)>& each, std::string* err);

// The pictures GStreamer's decoders give for a video, as a player built on it plays it: how
// many, and at how many distinct times. False and GStreamer's words when it cannot play it.
struct GStreamerPictures {
  long pictures = 0;
  long times = 0;
};
bool gstreamerPictures(const std::filesystem::path& video, GStreamerPictures* seen,
                       std::string* err);

// The frame count mediainfo reads from the file's headers; -1 when it gives none.
long mediaInfoFrameCount(const std::filesystem::path& avi);

// Runs a shell command; returns its exit status and what it printed on stdout.
int runCommand(const std::string& command, std::string* out);

// The path as one shell word, whatever spaces or quotes it holds.
std::string shellQuoted(const std::filesystem::path& path);
