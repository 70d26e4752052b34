// Films are read by the encoders' module (encoders_module.h), loaded the first time a film is.
#include "video/film.h"

#include "video/encoders_module.h"

namespace {

using ReadFilm = void (*)(const std::filesystem::path&, std::optional<FilmFacts>*,
                          std::string*);
using FilmPictureAt = void (*)(const std::filesystem::path&, std::int64_t,
                               std::optional<FilmPicture>*, std::string*);

// Looks `name` up in the module and casts it to Entry unchecked, so ReadFilm and FilmPictureAt
// must match the module's own signatures exactly. Null comes back with `*err` set.
template <class Entry>
Entry entry(const char* name, std::string* err) {
  auto found = reinterpret_cast<Entry>(encodersModuleEntry(name));
  if (!found) {
    // An empty failure text gives no reason to pass on, so a general one takes its place.
    const std::string failure = encodersModuleFailure();
    *err = "cannot read a film: " +
           (failure.empty() ? std::string("the encoders' module reads none") : failure);
  }
  return found;
}

}  // namespace

std::optional<FilmFacts> readFilm(const std::filesystem::path& film, std::string* err) {
  std::optional<FilmFacts> facts;
  // The result comes back through the out-parameter; without an entry, `facts` stays empty and
  // `err` already holds the reason.
  if (auto read = entry<ReadFilm>("csv2avi_read_film", err)) read(film, &facts, err);
  return facts;
}

std::optional<FilmPicture> filmPictureAt(const std::filesystem::path& film, std::int64_t micros,
                                         std::string* err) {
  std::optional<FilmPicture> picture;
  if (auto pictureAt = entry<FilmPictureAt>("csv2avi_film_picture_at", err))
    pictureAt(film, micros, &picture, err);
  return picture;
}
