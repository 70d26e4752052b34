/*
 * Turns the text of a TOML style file into a StyleFile, or into one error message that names the
 * file and, for a fault in its text, the line. readStyleFile loads the bytes and hands them to
 * parseStyle, which lets toml++ build the tree and gives its top table to a StyleReader made for
 * that one parse. The reader offers a key to one group of keys after another, and a Read tells it
 * whether to try the next group, stop, or move on. The first value that cannot be taken ends the
 * reading, while doubts gather as warnings and reach the StyleFile only when everything was read.
 * The over() methods then lay what a style sets on top of a given look or arrangement.
 */
#include "ui/cli/style_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>

#include "base/error_text.h"
#include "base/path_text.h"
#include "base/utf16_text.h"
#include "convert/input_file.h"
#include "ui/cli/arrangement_options.h"
#include "ui/cli/translate.h"

namespace fs = std::filesystem;

namespace {

// What reading one key came to: read, no key of this kind, or a value it cannot take.
enum class Read { Done, Unknown, Failed };

// Gives 0 to 15 for a digit in either case and -1 for any other character, on which paintOf
// rejects the whole text.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Used twice: arrangement() looks up the top-level keys here, and gauge() recognises a layout key
// written in the wrong place.
std::optional<ArrangementSetting> settingNamed(std::string_view key) {
  if (key == "scale") return ArrangementSetting::Scale;
  if (key == "columns") return ArrangementSetting::Columns;
  if (key == "margin") return ArrangementSetting::Margin;
  if (key == "backdrop") return ArrangementSetting::Backdrop;
  return std::nullopt;
}

int lineOf(const toml::node& node) { return int(node.source().begin.line); }

// The zones' ends as numbers, an end left out as far as it goes.
double fromOf(const ValueZone& z) { return z.from ? *z.from : -INFINITY; }
double toOf(const ValueZone& z) { return z.to ? *z.to : INFINITY; }

// Reads the keys of one style file, failing at the first value it cannot take and noting
// what it reads but doubts.
class StyleReader {
 public:
  StyleReader(const fs::path& path, std::string* err) : path_(path), err_(err) {}

  bool file(const toml::table& top, StyleFile* style);

 private:
  bool refuse(const toml::node& at, std::string_view text);
  void warn(int line, std::string text) { warnings_.push_back({line, std::move(text)}); }
  bool paint(std::string_view key, const toml::node& node, std::optional<Paint>* paint);
  bool whole(std::string_view key, const toml::node& node, std::int64_t least,
             std::optional<std::int64_t>* number);
  bool text(std::string_view key, const toml::node& node, std::optional<std::u16string>* text);
  bool flag(std::string_view key, const toml::node& node, bool* flag);
  bool bound(std::string_view key, const toml::node& node, std::optional<double>* bound);
  Read look(std::string_view key, const toml::node& node, StyleLook* look);
  bool zones(const toml::node& node, std::optional<std::vector<ValueZone>>* zones);
  bool zone(const toml::node& node, ValueZone* zone);
  void checkOverlaps(const toml::array& list, const std::vector<ValueZone>& zones);
  Read arrangement(std::string_view key, const toml::node& node, StyleArrangement* layout);
  Read header(std::string_view key, const toml::node& node, StyleGauge* gauge);
  bool gauges(const toml::node& node, std::vector<StyleGauge>* gauges);
  bool gauge(const toml::table& entry, StyleGauge* gauge);
  bool column(const toml::node& node, StyleGauge* gauge);

  // The path and the error text belong to the caller and are not copied, so both must outlive the
  // reader.
  const fs::path& path_;
  std::string* err_;
  std::vector<StyleWarning> warnings_;
};

// The result is false in every case, so that a bool method can report and fail in one return
// statement.
bool StyleReader::refuse(const toml::node& at, std::string_view text) {
  *err_ = fill("{1}:{2}: {3}", {pathText(path_), std::to_string(lineOf(at)), text});
  return false;
}

// A value that is no string and a string that is no colour end in the same message; either way
// *paint is left empty.
bool StyleReader::paint(std::string_view key, const toml::node& node,
                        std::optional<Paint>* paint) {
  const std::optional<std::string_view> written = node.value<std::string_view>();
  *paint = written ? paintOf(*written) : std::nullopt;
  if (*paint) return true;
  return refuse(node, fill(tr("{1} needs a colour such as \"#ff8000\", or \"#ff800080\" with "
                              "its opacity"), {key}));
}

// An integer from `least` up to the largest a header row holds.
bool StyleReader::whole(std::string_view key, const toml::node& node, std::int64_t least,
                        std::optional<std::int64_t>* number) {
  // as_integer() is null for a float, so 2.0 is refused where 2 is taken. The upper limit, with a
  // `least` of INT32_MIN or more, is what lets header() narrow the number to 32 bits without loss.
  const toml::value<std::int64_t>* integer = node.as_integer();
  if (integer && integer->get() >= least && integer->get() <= INT32_MAX)
    return *number = integer->get(), true;
  return refuse(node, fill(tr("{1} needs a whole number from {2} to {3}"),
                           {key, std::to_string(least), std::to_string(INT32_MAX)}));
}

// Only a value that is no string is refused; an empty text in quotes passes.
bool StyleReader::text(std::string_view key, const toml::node& node,
                       std::optional<std::u16string>* text) {
  const std::optional<std::string_view> written = node.value<std::string_view>();
  if (!written) return refuse(node, fill(tr("{1} needs a text in quotes"), {key}));
  *text = stringToWstring(*written);
  return true;
}

bool StyleReader::flag(std::string_view key, const toml::node& node, bool* flag) {
  // There is no conversion here: 1 or "true" in quotes is refused.
  const toml::value<bool>* written = node.as_boolean();
  if (!written) return refuse(node, fill(tr("{1} needs true or false"), {key}));
  *flag = written->get();
  return true;
}

bool StyleReader::bound(std::string_view key, const toml::node& node,
                        std::optional<double>* bound) {
  // Integers count as numbers too, so `to = 120` and `to = 120.0` mean the same. TOML can also
  // write nan, which is refused because every ordering comparison with it is false and
  // checkOverlaps could not place such an end.
  const std::optional<double> number = node.is_number() ? node.value<double>() : std::nullopt;
  if (!number || std::isnan(*number)) return refuse(node, fill(tr("{1} needs a number"), {key}));
  *bound = *number;
  return true;
}

// Serves both the top level, where it fills the defaults, and a [[gauge]] entry, so these keys
// work in either place. Unknown reports nothing, which leaves the caller free to try its other
// keys.
Read StyleReader::look(std::string_view key, const toml::node& node, StyleLook* look) {
  bool read = true;
  if (key == "colour") read = paint(key, node, &look->sector);
  else if (key == "text") read = paint(key, node, &look->text);
  else if (key == "track") read = paint(key, node, &look->track);
  else if (key == "outline") read = paint(key, node, &look->outline);
  else if (key == "unit") read = text(key, node, &look->unit);
  else if (key == "zones") read = zones(node, &look->zones);
  else return Read::Unknown;
  return read ? Read::Done : Read::Failed;
}

bool StyleReader::zones(const toml::node& node, std::optional<std::vector<ValueZone>>* zones) {
  const toml::array* list = node.as_array();
  if (!list)
    return refuse(node, tr("zones needs a list such as [ { to = 120, colour = \"#2e7d32\" } ]"));
  // The list is made before any item is read, so `zones = []` counts as set: an empty list then
  // replaces the zones underneath in StyleLook::over, while a missing key keeps them.
  zones->emplace();
  for (const toml::node& item : *list) {
    ValueZone zone;
    // The local variable hides the method of the same name, hence this->.
    if (!this->zone(item, &zone)) return false;
    (*zones)->push_back(zone);
  }
  // Waits until all items are read, when the list and the vector have one element each per zone
  // and the same index means the same zone in both.
  checkOverlaps(*list, **zones);
  return true;
}

bool StyleReader::zone(const toml::node& node, ValueZone* zone) {
  const toml::table* keys = node.as_table();
  if (!keys) return refuse(node, tr("a zone needs braces: { from = 170, colour = \"#c62828\" }"));
  // Kept as an optional outside the zone so that a colour never written can be told from one that
  // was; the keys come in the table's order, so this is known only after the loop.
  std::optional<Paint> colour;
  for (const auto& [name, value] : *keys) {
    const std::string_view key = name.str();
    bool read = true;
    if (key == "from") read = bound(key, value, &zone->from);
    else if (key == "to") read = bound(key, value, &zone->to);
    else if (key == "colour") read = paint(key, value, &colour);
    else if (key == "text") read = flag(key, value, &zone->text);
    else warn(lineOf(value), fill(tr("unknown key {1} in a zone; it is left out"), {key}));
    if (!read) return false;
  }
  if (!colour) return refuse(node, tr("a zone needs its colour: colour = \"#rrggbb\""));
  zone->colour = *colour;
  return true;
}

// Zones are ranges that include their start and not their end: two share a value when each
// starts before the other ends.
void StyleReader::checkOverlaps(const toml::array& list, const std::vector<ValueZone>& zones) {
  for (std::size_t later = 1; later < zones.size(); ++later) {
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const ValueZone& a = zones[earlier];
      const ValueZone& b = zones[later];
      // The larger start is set against the smaller end. `to = 120` beside `from = 120` gives 120
      // >= 120, so they only touch; `to = 130` beside `from = 120` gives 120 < 130, so they share
      // values. An end left out is infinite and needs no case of its own.
      if (std::max(fromOf(a), fromOf(b)) >= std::min(toOf(a), toOf(b))) continue;
      warn(lineOf(*list.get(later)),
           fill(tr("this zone shares values with the zone on line {1}; the first of them "
                   "colours them"), {std::to_string(lineOf(*list.get(earlier)))}));
      // One warning per later zone is enough, naming the earliest zone in the list that it
      // overlaps.
      break;
    }
  }
}

Read StyleReader::arrangement(std::string_view key, const toml::node& node,
                              StyleArrangement* layout) {
  const std::optional<ArrangementSetting> setting = settingNamed(key);
  if (!setting) return Read::Unknown;
  const bool scale = *setting == ArrangementSetting::Scale;
  // The 0 only stands in for a value that is no number; the type test below refuses that before
  // the range is looked at.
  const double value = node.value<double>().value_or(0);
  // Scale may be a fraction, while the other settings must be written as integers: `columns = 2.0`
  // is refused even though its value is whole.
  if (!(scale ? node.is_number() : node.is_integer()) || !arrangementFits(*setting, value)) {
    refuse(node, arrangementNeeds(*setting, key));
    return Read::Failed;
  }
  // setArrangement fills a whole GaugeArrangement, so it works on a scratch one and only the field
  // of this key is copied out. Copying the others would mark them as set, and they would override
  // the arrangement underneath in StyleArrangement::over.
  GaugeArrangement set;
  setArrangement(*setting, value, &set);
  if (scale) layout->scale = set.scale;
  if (*setting == ArrangementSetting::Columns) layout->columns = set.columns;
  if (*setting == ArrangementSetting::Margin) layout->margin = set.margin;
  if (*setting == ArrangementSetting::Backdrop) layout->backdrop = set.backdrop;
  return Read::Done;
}

// Takes the keys that only a [[gauge]] entry has. The numeric ones share one call of whole(), with
// 0 as the least for decimals and INT32_MIN for the rest, and `number` stays empty if it fails, so
// no field is set from a refused value.
Read StyleReader::header(std::string_view key, const toml::node& node, StyleGauge* gauge) {
  std::optional<std::int64_t> number;
  bool read = true;
  if (key == "column") read = column(node, gauge);
  else if (key == "label") read = text(key, node, &gauge->header.label);
  else if (key == "min" || key == "max" || key == "decimals" || key == "order")
    read = whole(key, node, key == "decimals" ? 0 : INT32_MIN, &number);
  else if (key == "show") read = flag(key, node, &gauge->show);
  else return Read::Unknown;
  if (key == "min" && number) gauge->header.minValue = std::int32_t(*number);
  if (key == "max" && number) gauge->header.maxValue = std::int32_t(*number);
  if (key == "decimals" && number) gauge->header.precision = std::int32_t(*number);
  if (key == "order" && number) gauge->order = *number;
  return read ? Read::Done : Read::Failed;
}

// A number is stored as its digits with columnIsNumber set, which keeps `column = 2` apart from
// the label `column = "2"`. Zero and negative integers fall through to the string test and are
// refused there. An empty label passes here, but gauge() then treats the column as missing.
bool StyleReader::column(const toml::node& node, StyleGauge* gauge) {
  if (const toml::value<std::int64_t>* number = node.as_integer(); number && number->get() >= 1)
    return gauge->column = std::to_string(number->get()), gauge->columnIsNumber = true;
  if (const std::optional<std::string_view> label = node.value<std::string_view>())
    return gauge->column = std::string(*label), true;
  return refuse(node, tr("column needs a label in quotes or a column number from 1"));
}

bool StyleReader::gauge(const toml::table& entry, StyleGauge* gauge) {
  gauge->line = lineOf(entry);
  for (const auto& [name, value] : entry) {
    const std::string_view key = name.str();
    Read read = look(key, value, &gauge->look);
    if (read == Read::Unknown) read = header(key, value, gauge);
    if (read == Read::Failed) return false;
    if (read == Read::Done) continue;
    // Reached only for a key that neither group knows. A layout key gets a message of its own,
    // since it is valid at the top level but has no effect inside an entry.
    warn(lineOf(value),
         settingNamed(key)
             ? fill(tr("{1} lays out every gauge: write it before the first [[gauge]]; here "
                       "it is left out"), {key})
             : fill(tr("unknown key {1}; it is left out"), {key}));
  }
  if (!gauge->column.empty()) return true;
  return refuse(entry, tr("a [[gauge]] entry needs column = a label of the file or a column "
                          "number from 1"));
}

bool StyleReader::gauges(const toml::node& node, std::vector<StyleGauge>* gauges) {
  // Holds only for an array made up of tables, which is what makes the unchecked as_table() in the
  // loop valid.
  if (!node.is_array_of_tables())
    return refuse(node, tr("gauge needs entries each under a line [[gauge]]"));
  for (const toml::node& entry : *node.as_array()) {
    // The entry is filled in place, and the pointer to it is not used after the next emplace_back,
    // which may move the vector's elements.
    gauges->emplace_back();
    if (!gauge(*entry.as_table(), &gauges->back())) return false;
  }
  return true;
}

// Meant for one call per reader, because it moves the warnings out at the end. On false the style
// may be partly filled and has no warnings, so parseStyle drops it.
bool StyleReader::file(const toml::table& top, StyleFile* style) {
  for (const auto& [name, value] : top) {
    const std::string_view key = name.str();
    Read read = look(key, value, &style->defaults);
    if (read == Read::Unknown) read = arrangement(key, value, &style->arrangement);
    if (read == Read::Unknown && key == "gauge")
      read = gauges(value, &style->gauges) ? Read::Done : Read::Failed;
    if (read == Read::Failed) return false;
    if (read == Read::Unknown)
      warn(lineOf(value), fill(tr("unknown key {1}; it is left out"), {key}));
  }
  // A table lists its keys by name; the warnings are told in the file's order.
  std::stable_sort(warnings_.begin(), warnings_.end(),
                   [](const StyleWarning& a, const StyleWarning& b) { return a.line < b.line; });
  style->warnings = std::move(warnings_);
  return true;
}

}  // namespace

std::optional<Paint> paintOf(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Opacity starts at 255, so a colour of six digits is opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // The length of 7 or 9 leaves whole pairs after the #, so i + 1 stays in range. For "#ff800080",
  // i = 1, 3, 5 and 7 fill bytes 0 to 3 with 255, 128, 0 and 128.
  for (std::size_t i = 1; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i / 2] = std::uint8_t(high * 16 + low);
  }
  return Paint{rgb(bytes[0], bytes[1], bytes[2]), bytes[3]};
}

// What the style leaves unset keeps the value from `under`. Zones are replaced as a whole list and
// not merged, so a gauge with its own zones shows none of those below it.
GaugeLook StyleLook::over(const GaugeLook& under) const {
  GaugeLook look = under;
  look.colours.sector = sector.value_or(look.colours.sector);
  look.colours.text = text.value_or(look.colours.text);
  look.colours.track = track.value_or(look.colours.track);
  look.colours.outline = outline.value_or(look.colours.outline);
  if (zones) look.zones = *zones;
  if (unit) look.unit = *unit;
  return look;
}

// Works on its own copy: a style with only `columns = 2` changes the columns and returns scale,
// margin and backdrop as they came in.
GaugeArrangement StyleArrangement::over(GaugeArrangement arrangement) const {
  arrangement.scale = scale.value_or(arrangement.scale);
  arrangement.columns = columns.value_or(arrangement.columns);
  arrangement.margin = margin.value_or(arrangement.margin);
  arrangement.backdrop = backdrop.value_or(arrangement.backdrop);
  return arrangement;
}

std::optional<StyleFile> parseStyle(std::string_view text, const fs::path& path,
                                    std::string* err) {
  const std::string name = pathText(path);
  // The result tests false on a syntax error, and only then may error() be asked. The tree must
  // stay alive while the reader runs, since the reader looks at keys and strings as views into it.
  const toml::parse_result parsed = toml::parse(text, name);
  if (!parsed) {
    const toml::parse_error& e = parsed.error();
    *err = fill(tr("{1}:{2}:{3}: the style file is no TOML: {4}"),
                {name, std::to_string(e.source().begin.line),
                 std::to_string(e.source().begin.column), e.description()});
    return std::nullopt;
  }
  StyleFile style;
  style.path = path;
  if (!StyleReader(path, err).file(parsed.table(), &style)) return std::nullopt;
  return style;
}

// Adds the reading of the file to parseStyle and passes its result on unchanged. If the file
// cannot be opened, the reason already in *err is wrapped in a message that says it was the style
// file. An empty file is valid TOML and gives a style that sets nothing.
std::optional<StyleFile> readStyleFile(const fs::path& path, std::string* err) {
  std::ifstream in;
  if (!openInputFile(path, &in, err)) {
    *err = fill(tr("cannot read the style file: {1}"), {*err});
    return std::nullopt;
  }
  // Cleared so that a code left by an earlier call is not named as the cause; if none is set, the
  // message falls back on EIO.
  errno = 0;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    *err = fill(tr("cannot read the style file: {1}"), {fileError(path, errno ? errno : EIO)});
    return std::nullopt;
  }
  return parseStyle(text, path, err);
}
