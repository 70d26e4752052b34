// The facts of a film as FFmpeg's demuxers give them (film.h).
#include <vector>

#include "video/ffmpeg/film_input.h"
#include "video/ffmpeg/film_start.h"
#include "video/film.h"

namespace {

constexpr AVRational kMicros{1, 1'000'000};

const char* tag(const AVDictionary* metadata, const char* key) {
  const AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0);
  return entry ? entry->value : nullptr;
}

// FFmpeg's own guess, which its command line uses: the base rate of the timestamps, or the
// average where that is far off (variable-rate footage).
bool readRate(const FilmInput& in, FilmFacts* facts, std::string* err) {
  const AVRational rate = av_guess_frame_rate(in.demuxer.get(), in.video, nullptr);
  if (rate.num <= 0 || rate.den <= 0) {
    *err = "the film " + std::string(in.demuxer->url) + " has no frame rate";
    return false;
  }
  facts->rate = {std::uint32_t(rate.num), std::uint32_t(rate.den)};
  return true;
}

// The stream's own duration where it has one, else the container's.
std::int64_t durationMicros(const FilmInput& in) {
  if (in.video->duration != AV_NOPTS_VALUE && in.video->duration > 0)
    return av_rescale_q(in.video->duration, in.video->time_base, kMicros);
  return in.demuxer->duration != AV_NOPTS_VALUE ? in.demuxer->duration : 0;
}

std::int64_t frameCount(const FilmInput& in, const FilmFacts& facts) {
  if (in.video->nb_frames > 0) return in.video->nb_frames;
  const AVRational rate{int(facts.rate.num), int(facts.rate.den)};
  return av_rescale_q(facts.durationMicros, kMicros, av_inv_q(rate));
}

// The creation time of the container, else of the video stream.
void readCreationTime(const FilmInput& in, FilmFacts* facts) {
  for (const AVDictionary* metadata : {in.demuxer->metadata, in.video->metadata})
    if (const char* text = tag(metadata, "creation_time"))
      if ((facts->start = creationTimeStart(text))) {
        facts->startFrom = FilmFacts::StartFrom::CreationTime;
        return;
      }
}

// The timecode of the video stream, of the container, or of a timecode track.
void readTimecode(const FilmInput& in, FilmFacts* facts) {
  std::vector<const AVDictionary*> places{in.video->metadata, in.demuxer->metadata};
  for (unsigned i = 0; i < in.demuxer->nb_streams; ++i)
    places.push_back(in.demuxer->streams[i]->metadata);
  for (const AVDictionary* metadata : places)
    if (const char* text = tag(metadata, "timecode"))
      if ((facts->start = timecodeStart(text, facts->rate))) {
        facts->startFrom = FilmFacts::StartFrom::Timecode;
        return;
      }
}

}  // namespace

std::optional<FilmFacts> readFilm(const std::filesystem::path& film, std::string* err) {
  FilmInput in;
  if (!openFilm(film, &in, err)) return std::nullopt;
  FilmFacts facts;
  facts.width = in.video->codecpar->width;
  facts.height = in.video->codecpar->height;
  if (facts.width < 1 || facts.height < 1) {
    *err = "the film " + film.string() + " does not say the size of its pictures";
    return std::nullopt;
  }
  if (!readRate(in, &facts, err)) return std::nullopt;
  facts.durationMicros = durationMicros(in);
  facts.frames = frameCount(in, facts);
  readCreationTime(in, &facts);
  if (!facts.start) readTimecode(in, &facts);
  return facts;
}
