#include "input/parseCSV.h"


namespace {

enum class State { Outside, Quoted, AfterQuote };

class RecordReader {
 public:
  RecordReader(std::istream& in, TextEncoding encoding) : in_(in), encoding_(encoding) {}

  CsvRecord read() {
    while (in_.good()) {
      const std::istream::int_type c = in_.get();
      if (c == std::istream::traits_type::eof()) break;
      if (!take(static_cast<char>(c))) return std::move(record_);
    }
    atEnd();
    return std::move(record_);
  }

 private:
  // Acts on one byte; returns false when the byte ended the record.
  bool take(char c) {
    switch (c) {
      case '"': quote(); return true;
      case ',': comma(c); return true;
      case '\r':
      case '\n': return !lineEnd(c);
      default: other(c); return true;
    }
  }

  void quote() {
    if (state_ == State::Outside) {
      field_.clear();  // the bytes before an opening quote are dropped
      state_ = State::Quoted;
    } else if (state_ == State::Quoted) {
      if (in_.peek() == '"') {
        in_.get();
        field_.push_back('"');
      } else {
        state_ = State::AfterQuote;
      }
    }
  }

  void comma(char c) {
    if (state_ == State::Quoted) {
      field_.push_back(c);
      return;
    }
    emit();
    state_ = State::Outside;
  }

  // Returns true when the line end closed the record.
  bool lineEnd(char c) {
    if (state_ == State::Quoted) {
      field_.push_back(c);
      return false;
    }
    emit();
    if (c == '\r' && in_.peek() == '\n') in_.get();
    return true;
  }

  void other(char c) {
    if (state_ != State::AfterQuote) field_.push_back(c);
  }

  // The end of the input ends the record; a field still open, quoted or not, is kept when
  // it holds any byte.
  void atEnd() {
    if (!field_.empty()) emit();
  }

  void emit() {
    record_.push_back(decodeText(field_, encoding_));
    field_.clear();
  }

  std::istream& in_;
  TextEncoding encoding_;
  CsvRecord record_;
  std::string field_;
  State state_ = State::Outside;
};

}  // namespace

CsvRecord parseCSV(std::istream& in, TextEncoding encoding) {
  return RecordReader(in, encoding).read();
}

bool removeBOM(std::istream& in) {
  char head[3] = {};
  in.read(head, 3);
  if (in.gcount() == 3 && head[0] == '\xEF' && head[1] == '\xBB' && head[2] == '\xBF') {
    in.seekg(3, std::ios::beg);
    return true;
  }
  in.seekg(0, std::ios::beg);
  return false;
}
