// The entries by which the program finds what the module offers (encoders_module.h): the
// encoded formats and the reading of films.
#include "video/encoded_output.h"
#include "video/film.h"

#define CSV2AVI_ENTRY extern "C" __attribute__((visibility("default")))

CSV2AVI_ENTRY bool csv2avi_encoded_output(VideoFormat format, VideoOutputFactory* factory) {
  std::optional<VideoOutputFactory> output = encodedOutput(format);
  if (!output) return false;
  *factory = std::move(*output);
  return true;
}

CSV2AVI_ENTRY void csv2avi_read_film(const std::filesystem::path& film,
                                     std::optional<FilmFacts>* facts, std::string* err) {
  *facts = readFilm(film, err);
}

CSV2AVI_ENTRY void csv2avi_film_picture_at(const std::filesystem::path& film,
                                           std::int64_t micros,
                                           std::optional<FilmPicture>* picture,
                                           std::string* err) {
  *picture = filmPictureAt(film, micros, err);
}
