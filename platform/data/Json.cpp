#include "platform/data/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <new>
#include <vector>

namespace dino {

namespace {

// Builds the document like the library's own parser, but refuses to open a list or object
// deeper than the cap, which stops the parse at once.
class CappedDocument {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit CappedDocument(Json& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(number_integer_t v) { return Put(v); }
  bool number_unsigned(number_unsigned_t v) { return Put(v); }
  bool number_float(number_float_t v, const string_t&) { return Put(v); }
  bool string(string_t& v) { return Put(std::move(v)); }
  bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool key(string_t& k) {
    slot_ = &open_.back()->get_ref<Json::object_t&>()[k];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
    error_ = e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  template <class V>
  Json* Place(V&& v) {
    if (open_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json& top = *open_.back();
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.emplace_back(std::forward<V>(v));
      return &items.back();
    }
    *slot_ = Json(std::forward<V>(v));
    return slot_;
  }
  template <class V>
  bool Put(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }
  bool Open(Json::value_t kind) {
    if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      error_ = "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    open_.push_back(Place(kind));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Json*> open_;
  Json* slot_ = nullptr;
  std::string error_;
};


// Reads the plain JSON that data files hold (with comments) straight into a document, several
// times faster than the library's own reader. It gives up on anything it is not sure the
// library reads the same way (surrogate escapes, numbers out of range, any error at all), and
// the library's parser then decides and words the error, so results never differ.
class QuickReader {
 public:
  QuickReader(std::string_view text, bool comments)
      : p_(text.data()), end_(text.data() + text.size()), comments_(comments) {}

  bool Read(Json& root) {
    if (!SkipSpace() || !Value(root, 0) || !SkipSpace()) return false;
    return p_ == end_;
  }

 private:
  // Whitespace and comments, where the library allows them (between any two tokens).
  bool SkipSpace() {
    while (p_ < end_) {
      const char c = *p_;
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++p_;
      } else if (c == '/') {
        if (!comments_ || end_ - p_ < 2) return false;
        if (p_[1] == '/') {
          p_ += 2;
          while (p_ < end_ && *p_ != '\n' && *p_ != '\r') {
            if (*p_ == '\0') return false;
            ++p_;
          }
        } else if (p_[1] == '*') {
          p_ += 2;
          for (;;) {
            if (end_ - p_ < 2 || *p_ == '\0') return false;
            if (p_[0] == '*' && p_[1] == '/') break;
            ++p_;
          }
          p_ += 2;
        } else {
          return false;
        }
      } else {
        break;
      }
    }
    return true;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool Value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        if (!Literal("true")) return false;
        out = true;
        return true;
      case 'f':
        if (!Literal("false")) return false;
        out = false;
        return true;
      case 'n':
        if (!Literal("null")) return false;
        out = nullptr;
        return true;
      default: return Number(out);
    }
  }

  bool Object(Json& out, int depth) {
    if (depth >= kMaxJsonDepth) return false;
    ++p_;
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    if (!SkipSpace()) return false;
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      std::string key;
      if (p_ == end_ || *p_ != '"' || !String(key) || !SkipSpace()) return false;
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      // A repeated key keeps its place and takes the last value, as the library does.
      Json& slot = members[std::move(key)];
      if (!SkipSpace() || !Value(slot, depth + 1) || !SkipSpace() || p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      if (!SkipSpace()) return false;
    }
  }

  bool Array(Json& out, int depth) {
    if (depth >= kMaxJsonDepth) return false;
    ++p_;
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    if (!SkipSpace()) return false;
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    // Short lists (positions, colours) are read aside and moved in at their size: one allocation.
    constexpr size_t kShort = 8;
    Json first[kShort];
    size_t count = 0;
    for (;;) {
      Json* slot = count < kShort ? &first[count] : &items.emplace_back();
      if (count == kShort) {
        items.insert(items.begin(), std::make_move_iterator(first), std::make_move_iterator(first + kShort));
        slot = &items.back();
      }
      ++count;
      if (!Value(*slot, depth + 1) || !SkipSpace() || p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        if (count <= kShort) {
          items.reserve(count);
          for (size_t i = 0; i < count; ++i) items.push_back(std::move(first[i]));
        }
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      if (!SkipSpace()) return false;
    }
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // The length of the well-formed UTF-8 sequence at p (the library's table), 0 when it is not one.
  size_t Utf8Length(const char* p) const {
    auto at = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
    auto in = [&](size_t i, unsigned lo, unsigned hi) {
      return p + i < end_ && at(i) >= lo && at(i) <= hi;
    };
    const unsigned c = at(0);
    if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
  }

  bool String(std::string& out) {
    ++p_;  // the opening quote
    const char* run = p_;
    for (;;) {
      if (p_ == end_) return false;
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c < 0x80 && c != '\\') {
        ++p_;
        continue;
      }
      if (c >= 0x80) {
        const size_t n = Utf8Length(p_);
        if (n == 0) return false;
        p_ += n;
        continue;
      }
      // An escape: what came before it goes in first.
      out.append(run, p_);
      if (end_ - p_ < 2) return false;
      switch (p_[1]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          if (end_ - p_ < 6) return false;
          int code = 0;
          for (int i = 2; i < 6; ++i) {
            const int digit = Hex(p_[i]);
            if (digit < 0) return false;
            code = code * 16 + digit;
          }
          if (code >= 0xD800 && code <= 0xDFFF) return false;  // pairs: the library's reader
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          p_ += 4;
          break;
        }
        default: return false;
      }
      p_ += 2;
      run = p_;
    }
  }

  bool Number(Json& out) {
    const char* start = p_;
    const bool negative = p_ < end_ && *p_ == '-';
    if (negative) ++p_;
    auto digits = [&] {
      const char* from = p_;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      return p_ - from;
    };
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      digits();
    }
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      whole = false;
      if (digits() == 0) return false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      whole = false;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (digits() == 0) return false;
    }
    if (whole && negative) {
      int64_t value = 0;
      const auto [end, ec] = std::from_chars(start, p_, value);
      if (ec != std::errc() || end != p_) return false;
      out = value;
    } else if (whole) {
      uint64_t value = 0;
      const auto [end, ec] = std::from_chars(start, p_, value);
      if (ec != std::errc() || end != p_) return false;
      out = value;
    } else {
      double value = 0;
      const auto [end, ec] = std::from_chars(start, p_, value);
      if (ec != std::errc() || end != p_ || !std::isfinite(value)) return false;
      out = value;
    }
    return true;
  }

  const char* p_;
  const char* end_;
  bool comments_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, bool comments) {
  if (text.size() > kMaxDataFileBytes) {
    if (error) *error = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  try {
    Json root;
    if (QuickReader(text, comments).Read(root)) return root;
    root = Json();
    CappedDocument document(root);
    if (Json::sax_parse(text.begin(), text.end(), &document, Json::input_format_t::json, true, comments))
      return root;
    if (error) *error = document.error();
  } catch (const std::bad_alloc&) {
    if (error) *error = "out of memory";
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string* error, size_t maxBytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "cannot be read";
    return std::nullopt;
  }
  auto text = ReadTextDescriptor(fd, error, maxBytes);
  close(fd);
  return text;
}

std::optional<std::string> ReadTextDescriptor(int fd, std::string* error, size_t maxBytes) {
  struct stat info {};
  std::optional<std::string> text;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = "cannot be read";
  } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    if (error) *error = "larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    try {
      std::string bytes(static_cast<size_t>(info.st_size), '\0');
      size_t got = 0;
      // A file that grows while read is cut at its size when opened; one that shrinks ends early.
      while (got < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      bytes.resize(got);
      text = std::move(bytes);
    } catch (const std::bad_alloc&) {
      if (error) *error = "out of memory";
    }
  }
  return text;
}

}  // namespace dino
