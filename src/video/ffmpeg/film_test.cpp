// Films made by FFmpeg's command line, read by our reading of films: their facts, and their
// pictures at chosen moments.
#include "video/film.h"

#include <gtest/gtest.h>

#include "base/civil_time.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"

namespace {

// Makes `film` with ffmpeg from a lavfi source and further arguments.
void makeFilm(const std::filesystem::path& film, const std::string& source,
              const std::vector<std::string>& arguments) {
  std::string command = "ffmpeg -v error -y -f lavfi -i " + shellQuoted(source);
  for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
  command += " " + shellQuoted(film) + " 2>&1";
  std::string out;
  ASSERT_EQ(runCommand(command, &out), 0) << out;
}

std::string shown(const std::optional<VideoStart>& s) {
  if (!s) return "none";
  return std::to_string(s->wallMicros) + (s->hasDate ? " dated" : " time of day") +
         (s->zoneMinutes ? " zone " + std::to_string(*s->zoneMinutes) : "");
}

TEST(FilmFacts, OfFilmsMadeByFFmpeg) {
  using From = FilmFacts::StartFrom;
  struct Case {
    const char* name;
    const char* source;
    std::vector<std::string> arguments;
    FrameRate rate;
    std::int64_t frames, durationMicros;
    From from;
    std::optional<VideoStart> start;
  } const cases[] = {
      // Frames 0 to 374 start before 12.5 s; the last ends at 375 × 1001/30000 s.
      {"ntsc.mp4", "testsrc=size=64x48:rate=30000/1001",
       {"-t", "12.5", "-c:v", "mpeg4", "-metadata", "creation_time=2024-05-01T01:02:17Z"},
       {30000, 1001}, 375, 12'512'500, From::CreationTime,
       VideoStart{microsOf({2024, 5, 1, 1, 2, 17}), true, 0}},
      {"pal.mov", "testsrc=size=64x48:rate=25",
       {"-t", "2", "-c:v", "mpeg4", "-timecode", "10:02:17:05"},
       {25, 1}, 50, 2'000'000, From::Timecode,
       VideoStart{36'137'200'000, false, std::nullopt}},
      {"drop-frame.mov", "testsrc=size=64x48:rate=30000/1001",
       {"-t", "1", "-c:v", "mpeg4", "-timecode", "10:02:17;15"},
       {30000, 1001}, 30, 1'001'000, From::Timecode,
       VideoStart{36'137'468'034, false, std::nullopt}},
      // Matroska states no frame count: the duration at the rate.
      {"plain.mkv", "testsrc=size=64x48:rate=25", {"-t", "2", "-c:v", "mpeg4"},
       {25, 1}, 50, 2'000'000, From::None, std::nullopt},
      // Fragments state none either.
      {"fragments.mov", "testsrc=size=64x48:rate=24000/1001",
       {"-t", "2", "-c:v", "mpeg4", "-movflags", "frag_keyframe+empty_moov"},
       {24000, 1001}, 48, 2'002'000, From::None, std::nullopt},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto film = dir / c.name;
    makeFilm(film, c.source, c.arguments);
    std::string err;
    const std::optional<FilmFacts> facts = readFilm(film, &err);
    ASSERT_TRUE(facts) << err;
    EXPECT_EQ(facts->width, 64);
    EXPECT_EQ(facts->height, 48);
    EXPECT_EQ(facts->rate, c.rate);
    EXPECT_EQ(facts->frames, c.frames);
    EXPECT_EQ(facts->durationMicros, c.durationMicros);
    EXPECT_EQ(facts->startFrom, c.from);
    EXPECT_EQ(shown(facts->start), shown(c.start));
  }
}

TEST(FilmFacts, ReasonsWhenThereAreNone) {
  TempDir dir;
  makeFilm(dir / "sound.wav", "sine=duration=1", {});
  writeFile(dir / "text.mov", "not a film at all\n");
  struct Case {
    const char* name;
    const char* reason;
  } const cases[] = {
      {"missing.mov", "No such file or directory"},
      {"text.mov", "cannot open the film"},
      {"sound.wav", "has no video stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    EXPECT_FALSE(readFilm(dir / c.name, &err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_NE(err.find(c.name), std::string::npos) << err;
    err.clear();
    EXPECT_FALSE(filmPictureAt(dir / c.name, 0, &err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

// A film of 40 frames at 25 a second whose frame n is one flat straight colour of its own,
// alpha included, kept exactly by PNG in QuickTime.
constexpr int kColourFrames = 40;
std::uint32_t colourOfFrame(int n) {
  const std::uint32_t red = 6 * n, green = 255 - 6 * n, blue = 3 * n, alpha = 100 + n;
  return alpha << 24 | red << 16 | green << 8 | blue;
}

TEST(FilmPicture, IsTheLastFrameAtOrBeforeTheMoment) {
  TempDir dir;
  const auto film = dir / "colours.mov";
  makeFilm(film, "color=c=black:size=16x8:rate=25:duration=1.6",
           {"-vf", "format=rgba,geq=r='6*N':g='255-6*N':b='3*N':a='100+N'", "-c:v", "png"});
  struct Case {
    std::int64_t micros;
    int frame;
  } const cases[] = {
      {0, 0},          {39'999, 0},     {40'000, 1},        {1'000'000, 25},
      {1'000'001, 25}, {999'999, 24},   {1'559'999, 38},    {1'560'000, 39},
      {-5, 0},         {60'000'000, kColourFrames - 1},  // before the first, past the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.micros) + " µs");
    std::string err;
    const std::optional<FilmPicture> picture = filmPictureAt(film, c.micros, &err);
    ASSERT_TRUE(picture) << err;
    ASSERT_EQ(picture->width, 16);
    ASSERT_EQ(picture->height, 8);
    ASSERT_EQ(picture->pixels.size(), 16u * 8u);
    for (const std::uint32_t pixel : picture->pixels)
      ASSERT_EQ(pixel, colourOfFrame(c.frame)) << std::hex << pixel;
  }
}

// Grey frames in MPEG-4 with B-frames and a key frame every 12: a frame between key frames is
// decoded from the one before it, in the order it is shown. Grey survives YUV as itself
// (within a level of rounding), opaque.
TEST(FilmPicture, DecodesFromTheKeyFrameBefore) {
  TempDir dir;
  const auto film = dir / "grey.mp4";
  makeFilm(film, "color=c=black:size=32x16:rate=30000/1001:duration=2",
           {"-vf", "format=gray,geq=lum='20+3*N'", "-pix_fmt", "yuv420p", "-c:v", "mpeg4",
            "-q:v", "1", "-g", "12", "-bf", "2"});
  for (const int frame : {0, 1, 11, 12, 13, 30, 46, 59}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Frame k is shown at k × 1001/30000 s; a microsecond after it is still that frame.
    const std::int64_t micros = (std::int64_t(frame) * 1001 * 1'000'000 + 29'999) / 30'000 + 1;
    std::string err;
    const std::optional<FilmPicture> picture = filmPictureAt(film, micros, &err);
    ASSERT_TRUE(picture) << err;
    ASSERT_EQ(picture->pixels.size(), 32u * 16u);
    const std::uint32_t centre = picture->pixels[8 * 32 + 16];
    const int grey = 20 + 3 * frame;
    EXPECT_EQ(centre >> 24, 255u);
    for (const int shift : {0, 8, 16})
      EXPECT_NEAR(int(centre >> shift & 0xFF), grey, 1) << std::hex << centre;
  }
}

}  // namespace
