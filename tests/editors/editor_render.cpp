#include "tests/editors/editor_render.h"

#include <cstdio>
#include <sstream>

#include "tests/run_program.h"
#include "tests/temp_files.h"

namespace fs = std::filesystem;

namespace {

// MLT 7.12's Qt module (qtblend) refuses to start unless DISPLAY names a display, although
// Qt draws into memory with its offscreen platform and never opens one (later MLT versions
// take QT_QPA_PLATFORM=offscreen alone). The display named here is never connected to.
const std::vector<std::string> kMeltEnvironment = {"LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=offscreen",
                                                   "DISPLAY=:offscreen"};
const std::vector<std::string> kGStreamerEnvironment = {"LC_ALL=C.UTF-8"};

// An editor's program that has not ended after this long is stuck (a render takes a second
// or two, a few more on a busy machine): it is ended, and the test says which one, rather than
// waiting for ctest's limit.
constexpr int kDeadlineSeconds = 40;

bool endedAtDeadline(const ProgramResult& r) { return r.status == 124 || r.status == 137; }

// The program (looked for on the PATH) run with the deadline.
ProgramResult runWithDeadline(std::vector<std::string> argv,
                              const std::vector<std::string>& environment) {
  const std::string name = argv.front();
  argv.insert(argv.begin(),
              {"/usr/bin/timeout", "--kill-after=10", std::to_string(kDeadlineSeconds)});
  ProgramResult r = runProgram(argv, {}, environment);
  if (endedAtDeadline(r))  // timeout's: it ended the program, or killed it
    r.err = name + " did not end within " + std::to_string(kDeadlineSeconds) + " s\n" + r.err;
  return r;
}

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string xmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '"') escaped += "&quot;";
    else escaped += c;
  }
  return escaped;
}

std::string hexOf(Rgb colour) {
  char text[7];
  std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

std::string property(const std::string& name, const std::string& value) {
  return "<property name=\"" + name + "\">" + xmlEscaped(value) + "</property>";
}

// Two tracks as an editor's timeline holds them, the video above the background, and the
// transition that lays the upper track over the lower, as Kdenlive and Shotcut add one
// between video tracks. The profile is the video's size at the project's rate, square
// pixels.
std::string meltProject(const Compositor& compositor, const Scene& scene) {
  std::ostringstream xml;
  xml << "<mlt>\n<profile width=\"" << scene.width << "\" height=\"" << scene.height
      << "\" progressive=\"1\" sample_aspect_num=\"1\" sample_aspect_den=\"1\""
      << " display_aspect_num=\"" << scene.width << "\" display_aspect_den=\"" << scene.height
      << "\" frame_rate_num=\"" << scene.projectRate
      << "\" frame_rate_den=\"1\" colorspace=\"709\"/>\n"
      << "<producer id=\"background\">" << property("mlt_service", "color")
      << property("resource", "0x" + hexOf(scene.background) + "ff") << "</producer>\n"
      << "<producer id=\"gauges\">" << property("mlt_service", "avformat")
      << property("resource", scene.video.string()) << "</producer>\n"
      << "<tractor><multitrack><track producer=\"background\"/><track producer=\"gauges\"/>"
      << "</multitrack>\n<transition>" << property("mlt_service", compositor.transition)
      << property("a_track", "0") << property("b_track", "1") << "</transition>\n"
      << "</tractor>\n</mlt>\n";
  return xml.str();
}

// real_time=0: every frame is made, however long it takes; melt's default drops a frame that
// is late, and the one frame asked for, dropped on a busy machine, left melt waiting forever.
// On a busy machine melt still at times waits forever, or ends at once, cleanly, having written
// nothing (its consumer took the range's first frame for a pause and stopped before encoding
// it): seen in a quarter of the runs beside three busy processes, with every transition and
// every input. Such a run is made again; one that fails is not.
Render meltComposite(const Compositor& compositor, const Scene& scene, const fs::path& picture,
                     const fs::path& folder) {
  constexpr int kAttempts = 8;
  const fs::path project = folder / "project.mlt";
  writeFile(project, meltProject(compositor, scene));
  const std::string frame = std::to_string(scene.frame);
  ProgramResult r;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    r = runWithDeadline(
        {"melt", "-quiet", project.string(), "in=" + frame, "out=" + frame,
         "-consumer", "avformat:" + picture.string(), "vcodec=png", "f=image2", "update=1",
         "real_time=0"},
        kMeltEnvironment);
    const bool endedEmpty = r.status == 0 && !fs::exists(picture);
    if (!endedEmpty && !endedAtDeadline(r)) break;
  }
  // A transition that cannot start leaves the upper track alone on top, alpha dropped.
  if (r.status != 0 || !fs::exists(picture) || holds(r.err, "[transition "))
    return {RenderResult::Failed, "melt: exit status " + std::to_string(r.status) +
                                      (fs::exists(picture) ? "" : ", no picture written") +
                                      "\n" + r.err};
  return {RenderResult::Rendered, r.err};
}

// The background is a solid colour as long as the video; the compositor's output is RGBA, so
// that it blends in RGB and no 4:2:0 colour sharing of a YUV output enters the picture.
Render gstreamerComposite(const Scene& scene, const fs::path& picture, const fs::path& folder) {
  const std::string size = "width=" + std::to_string(scene.width) +
                           ",height=" + std::to_string(scene.height) + ",framerate=1/1";
  const ProgramResult r = runWithDeadline(
      {"gst-launch-1.0", "-q", "compositor", "name=mix", "!",
       "video/x-raw,format=RGBA", "!", "videoconvert", "!", "pngenc", "!", "multifilesink",
       "location=\"" + (folder / "frame%d.png").string() + "\"", "videotestsrc",
       "pattern=solid-color", "foreground-color=0xff" + hexOf(scene.background),
       "num-buffers=" + std::to_string(scene.frames), "!", "video/x-raw," + size, "!", "mix.",
       "filesrc", "location=\"" + scene.video.string() + "\"", "!", "decodebin", "!",
       "videoconvert", "!", "mix."},
      kGStreamerEnvironment);
  const std::string said = r.out + r.err;
  if (r.status != 0 && (holds(said, "Missing decoder") || holds(said, "missing a plug-in")))
    return {RenderResult::NoDecoder, said};
  const fs::path frame = folder / ("frame" + std::to_string(scene.frame) + ".png");
  std::error_code ec;
  if (r.status != 0 || !fs::exists(frame)) return {RenderResult::Failed, "gst-launch-1.0: " + said};
  fs::rename(frame, picture, ec);
  if (ec) return {RenderResult::Failed, "cannot move " + frame.string() + ": " + ec.message()};
  return {RenderResult::Rendered, said};
}

}  // namespace

std::string nameOf(const Compositor& compositor) {
  return std::string(compositor.editor == Editor::Melt ? "melt " : "gstreamer ") +
         compositor.transition;
}

Render renderComposite(const Compositor& compositor, const Scene& scene, const fs::path& picture,
                       const fs::path& folder) {
  fs::create_directories(folder);
  if (compositor.editor == Editor::Melt)
    return meltComposite(compositor, scene, picture, folder);
  return gstreamerComposite(scene, picture, folder);
}

bool meltOffers(const std::string& transition, std::string* err) {
  const ProgramResult r =
      runWithDeadline({"melt", "-query", "transitions"}, kMeltEnvironment);
  if (r.status == 0 && holds(r.out, "  - " + transition + "\n")) return true;
  *err = "melt (status " + std::to_string(r.status) + ") does not offer the transition " +
         transition + "; scripts/setup.sh installs what it needs\n" + r.err;
  return false;
}
