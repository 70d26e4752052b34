// Builds without the FFmpeg libraries (the Windows build) read no film.
#include "video/film.h"

namespace {

constexpr const char* kNoFilms = "reading a film needs the Linux build, which has FFmpeg";

}  // namespace

std::optional<FilmFacts> readFilm(const std::filesystem::path&, std::string* err) {
  *err = kNoFilms;
  return std::nullopt;
}

std::optional<FilmPicture> filmPictureAt(const std::filesystem::path&, std::int64_t,
                                         std::string* err) {
  *err = kNoFilms;
  return std::nullopt;
}
