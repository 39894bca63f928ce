/*
 * Turns data-file text into a Json tree and fetches that text from disk under size caps. ParseJson
 * checks the length, then lets the library's SAX parser feed CappedDocument, which builds the tree
 * and can stop the parse. ReadTextFile and ReadResourceText each open a descriptor, pass it to
 * ReadTextDescriptor for the sized read, and close it themselves. Failures come back as nullopt,
 * with a short reason in error where one is due.
 */
#include "platform/data/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "platform/assets/Resources.h"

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
  // The parser reports a key just before its value, so slot_ holds the place where the next value
  // goes. A repeated key finds the same slot, and the later value replaces the earlier one.
  bool key(string_t& k) {
    slot_ = &open_.back()->get_ref<Json::object_t&>()[k];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_array() { return Close(); }
  // Returning false ends the parse and makes sax_parse return false; the text is copied because
  // the exception does not outlive the call.
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
    error_ = e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // Stores a value at the root, at the end of the open array or in slot_, and returns its address
  // so that Open can go on filling it.
  template <class V>
  Json* Place(V&& v) {
    if (open_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json& top = *open_.back();
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      // Growing the array may move its items, but any child opened earlier in it is closed by now,
      // so no pointer in open_ goes stale.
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
    // Checked before the container is placed: with 256 open, the 257th is refused.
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
  // The containers still open, outermost first; they point into root_'s tree, and the last one
  // takes the next value.
  std::vector<Json*> open_;
  Json* slot_ = nullptr;
  std::string error_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, bool comments) {
  if (text.size() > kMaxDataFileBytes) {
    if (error) *error = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  try {
    Json root;
    CappedDocument document(root);
    // The true asks for strict parsing, so text left over after the first value is an error.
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

std::optional<std::string> ReadResourceText(const Resources& folders, std::string_view path,
                                            std::initializer_list<std::string_view> extensions, std::string& file,
                                            std::string* error, size_t maxBytes) {
  const int fd = folders.Open(path, extensions, file);
  if (fd < 0) {
    if (error && !file.empty()) *error = "cannot be read";
    return std::nullopt;
  }
  auto text = ReadTextDescriptor(fd, error, maxBytes);
  close(fd);
  return text;
}

std::optional<std::string> ReadTextDescriptor(int fd, std::string* error, size_t maxBytes) {
  struct stat info {};
  std::optional<std::string> text;
  // Only regular files pass: a pipe or device has no st_size to size the buffer by.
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
      // Drops the zero bytes that were not filled, so the length is what was read.
      bytes.resize(got);
      text = std::move(bytes);
    } catch (const std::bad_alloc&) {
      if (error) *error = "out of memory";
    }
  }
  return text;
}

}  // namespace dino
