/*
 * Runs ffprobe, ffmpeg, mediainfo and GStreamer through the shell on a video file and turns their
 * output into values that tests can compare. Most probes collect the whole output through one
 * shared runner and then pick it apart, while the frame-by-frame decoder reads its pipe itself and
 * holds one frame at a time. Where a command ends in 2>&1, the tool's complaints land in the same
 * string as its answers, which is how they can be handed on as the reason for a failure.
 */
#include "media_probe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Splits each line at its first '=' and passes over lines without one. A name that comes again
// overwrites the earlier value, so with several streams the last one printed wins.
std::map<std::string, std::string> keyValues(const std::string& text) {
  std::map<std::string, std::string> kv;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return kv;
}

}  // namespace

std::string shellQuoted(const fs::path& path) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so a quote in the path closes the word, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : path.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Returns -1 both when the shell cannot be started and when it did not exit normally, so callers
// need only compare with 0.
int runCommand(const std::string& command, std::string* out) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 1 << 16> buffer;
  out->clear();
  // Reads to the end before pclose, so that the command can finish writing. Appending by length
  // keeps zero bytes, which raw pixels may contain.
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out->append(buffer.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

VideoProbe ourVideo(int width, int height, long frames) {
  return {1, "rawvideo", "bgra", width, height, "1/1", frames};
}

// GoogleTest finds this function by its name and uses it to show both sides of a failed
// comparison.
void PrintTo(const VideoProbe& p, std::ostream* os) {
  *os << p.streams << " stream(s) " << p.codec << " " << p.pixelFormat << " " << p.width << "x"
      << p.height << " at " << p.frameRate << ", " << p.frames << " frames";
}

bool probeVideo(const fs::path& avi, VideoProbe* probe, std::string* err) {
  std::string out;
  const std::string command =
      "ffprobe -v error -count_frames -show_entries "
      "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames "
      "-of default=noprint_wrappers=1 " + shellQuoted(avi) + " 2>&1";
  if (runCommand(command, &out) != 0) {
    *err = out;
    return false;
  }
  const auto kv = keyValues(out);
  // Each stream prints one codec_name line, so counting those lines counts the streams. The map
  // alone could not tell, as it keeps one value for each name.
  probe->streams = 0;
  for (std::size_t at = 0; (at = out.find("codec_name=", at)) != std::string::npos; ++at)
    ++probe->streams;
  probe->codec = kv.count("codec_name") ? kv.at("codec_name") : "";
  probe->pixelFormat = kv.count("pix_fmt") ? kv.at("pix_fmt") : "";
  probe->width = kv.count("width") ? std::stoi(kv.at("width")) : 0;
  probe->height = kv.count("height") ? std::stoi(kv.at("height")) : 0;
  probe->frameRate = kv.count("r_frame_rate") ? kv.at("r_frame_rate") : "";
  // Having decoded the whole stream, ffprobe gives "N/A" instead of 0 when it found no frame.
  const std::string counted = kv.count("nb_read_frames") ? kv.at("nb_read_frames") : "";
  // Anything that is neither "N/A" nor starts with a digit, such as a missing entry, becomes -1,
  // so a missing count is not mistaken for an empty video.
  if (counted == "N/A")
    probe->frames = 0;
  else if (!counted.empty() && std::isdigit(std::uint8_t(counted[0])))
    probe->frames = std::stol(counted);
  else
    probe->frames = -1;
  return true;
}

bool decodeFrames(const fs::path& avi, std::string* bytes, std::string* err,
                  const std::string& decoder) {
  // The decoder has to come before -i, because ffmpeg applies such options to the file that
  // follows them. Error text is not merged into the output here, since it would mix with the
  // pixels: a frame of 64x48 must be exactly 64 * 48 * 4 = 12288 bytes.
  const std::string command = "ffmpeg -v error " +
                              (decoder.empty() ? std::string() : "-c:v " + decoder + " ") +
                              "-i " + shellQuoted(avi) + " -f rawvideo -pix_fmt bgra -";
  if (runCommand(command, bytes) == 0) return true;
  *err = "ffmpeg could not decode " + avi.string();
  return false;
}

bool probeEntries(const fs::path& video, const std::string& entries,
                  std::map<std::string, std::string>* values, std::string* err) {
  std::string out;
  const std::string command = "ffprobe -v error -select_streams v:0 -show_entries " + entries +
                              " -of default=noprint_wrappers=1 " + shellQuoted(video) + " 2>&1";
  if (runCommand(command, &out) != 0) {
    *err = out;
    return false;
  }
  *values = keyValues(out);
  return true;
}

bool probePackets(const fs::path& video, std::vector<PacketPlace>* packets, std::string* err) {
  std::string out;
  // The compact format puts each packet on one line, and p=0 leaves out the section name, giving
  // lines such as "size=1200|pos=48".
  const std::string command = "ffprobe -v error -select_streams v:0 -show_entries "
                              "packet=pos,size -of compact=p=0 " + shellQuoted(video) + " 2>&1";
  if (runCommand(command, &out) != 0) {
    *err = out;
    return false;
  }
  packets->clear();
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;  // a packet's side data ends in an empty section
    // A demuxer's word on what it read ("[mov,mp4,… @ 0x…] … partial file" where a kill cut
    // the last fragment) is no packet; what the packets say is the answer.
    if (line.starts_with('[')) continue;
    PacketPlace place;
    // Both numbers must be read; a position that is not a number gives a result of 1 and fails the
    // probe.
    if (std::sscanf(line.c_str(), "size=%" SCNu64 "|pos=%" SCNu64, &place.size,
                    &place.offset) != 2) {
      *err = "ffprobe gave no packet's place: " + line;
      return false;
    }
    packets->push_back(place);
  }
  return true;
}

bool gstreamerPictures(const fs::path& video, GStreamerPictures* seen, std::string* err) {
  std::string out;
  // With -v and silent=false, identity reports the buffers that pass through it, and those "chain"
  // reports are what is counted below.
  const std::string command = "gst-launch-1.0 -v filesrc location=" + shellQuoted(video) +
                              " ! decodebin ! identity silent=false ! fakesink 2>&1";
  // The verbose log can be long, so only its first 2000 characters become the reason.
  if (runCommand(command, &out) != 0) {
    *err = out.substr(0, 2000);
    return false;
  }
  std::set<std::string> times;
  *seen = {};
  // Takes the first "pts: " after each "chain" and cuts it at the next comma, bracket or line end.
  // The set drops repeats, so pictures at 0 s, 1 s and 1 s give three pictures and two times.
  for (std::size_t at = out.find("chain"); at != std::string::npos; at = out.find("chain", at + 1)) {
    const std::size_t pts = out.find("pts: ", at), end = out.find_first_of(",)\n", pts);
    if (pts == std::string::npos || end == std::string::npos) break;
    ++seen->pictures;
    times.insert(out.substr(pts, end - pts));
  }
  seen->times = long(times.size());
  return true;
}

long decodeEachFrame(const fs::path& avi, std::size_t frameBytes,
                     const std::function<void(long, const std::string&)>& each, std::string* err) {
  const std::string command =
      "ffmpeg -v error -i " + shellQuoted(avi) + " -f rawvideo -pix_fmt bgra -";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *err = "cannot start ffmpeg";
    return -1;
  }
  // One buffer serves all frames, so `each` must copy whatever it wants to keep. A short last read
  // ends the loop without a call: 40 bytes with frames of 16 give two calls.
  std::string frame(frameBytes, '\0');
  long frames = 0;
  while (std::fread(frame.data(), 1, frameBytes, pipe) == frameBytes) each(frames++, frame);
  // The exit status is known only now, so `each` may already have seen frames of a run that ends
  // in -1.
  const int status = pclose(pipe);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return frames;
  *err = "ffmpeg could not decode " + avi.string();
  return -1;
}

long mediaInfoFrameCount(const fs::path& avi) {
  std::string out;
  if (runCommand("mediainfo --Inform='Video;%FrameCount%' " + shellQuoted(avi), &out) != 0) return -1;
  // stol throws when the output does not start with a number, as when mediainfo prints just an
  // empty line.
  try {
    return std::stol(out);
  } catch (const std::exception&) {
    return -1;
  }
}
