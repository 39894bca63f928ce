#pragma once
// Maps JSON documents (downloaded configurations) onto plain record structs whose field
// names are the JSON keys. A record lists its fields once:
//
//   struct AdItem {
//     int AppID = 0;
//     std::string AppName;
//     static void Describe(JsonRecordFields<AdItem>& f) { f("AppID", &AdItem::AppID)("AppName", &AdItem::AppName); }
//   };
//   std::optional<AdItem> item = ReadJsonRecord<AdItem>(text);
//
// Fields may be integers, floats, bool, strings, nested records and std::vector of any of
// these; other types join by specialising RecordValue<T>. Missing keys and null values keep
// the field's initial value, unknown keys are ignored, and a value of the wrong kind rejects
// the whole document with one error line. Lists longer than the cap keep their first entries.
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dino {

struct JsonRecordOptions {
  size_t maxListLength = 256;
  int maxDepth = 64;
  std::string documentName = "JSON record";
};

// State of one read: where we are in the document and the first error met.
class JsonRecordReader {
 public:
  explicit JsonRecordReader(const JsonRecordOptions& options) : options_(options) {}

  const JsonRecordOptions& Options() const { return options_; }
  const std::string& Path() const { return path_; }
  const std::string& ErrorText() const { return error_; }

  bool Fail(std::string_view expected, const nlohmann::json& got);
  void WarnListCapped(size_t count);

  // Appends a path segment for the duration of a scope.
  class Scope {
   public:
    Scope(JsonRecordReader& reader, std::string_view segment) : reader_(reader), size_(reader.path_.size()) {
      reader.path_ += segment;
    }
    ~Scope() { reader_.path_.resize(size_); }

   private:
    JsonRecordReader& reader_;
    size_t size_;
  };

 private:
  const JsonRecordOptions& options_;
  std::string path_;
  std::string error_;
};

template <class T>
class JsonRecordFields;

template <class T>
concept JsonRecordType = requires(JsonRecordFields<T>& fields) { T::Describe(fields); };

// How one kind of value is read; specialise for further types.
template <class T, class Enable = void>
struct RecordValue;

template <class T>
class JsonRecordFields {
 public:
  template <class F>
  JsonRecordFields& operator()(const char* key, F T::*member) {
    entries_.push_back({key, [member](const nlohmann::json& value, T& record, JsonRecordReader& reader) {
                          return RecordValue<F>::Read(value, record.*member, reader);
                        }});
    return *this;
  }

  bool Read(const nlohmann::json& object, T& record, JsonRecordReader& reader) const {
    for (const Entry& entry : entries_) {
      auto it = object.find(entry.key);
      if (it == object.end() || it->is_null()) continue;
      JsonRecordReader::Scope scope(reader, reader.Path().empty() ? entry.key : "." + std::string(entry.key));
      if (!entry.read(*it, record, reader)) return false;
    }
    return true;
  }

 private:
  struct Entry {
    const char* key;
    std::function<bool(const nlohmann::json&, T&, JsonRecordReader&)> read;
  };
  std::vector<Entry> entries_;
};

template <>
struct RecordValue<bool> {
  static bool Read(const nlohmann::json& v, bool& out, JsonRecordReader& r) {
    if (!v.is_boolean()) return r.Fail("true or false", v);
    out = v.get<bool>();
    return true;
  }
};

template <class T>
struct RecordValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const nlohmann::json& v, T& out, JsonRecordReader& r) {
    using Limits = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
      auto n = v.get<uint64_t>();
      if (n > uint64_t(Limits::max())) return r.Fail("an integer in range", v);
      out = T(n);
      return true;
    }
    if (!v.is_number_integer()) return r.Fail("an integer", v);
    auto n = v.get<int64_t>();
    if (n < int64_t(Limits::min()) || (n > 0 && uint64_t(n) > uint64_t(Limits::max())))
      return r.Fail("an integer in range", v);
    out = T(n);
    return true;
  }
};

template <class T>
struct RecordValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const nlohmann::json& v, T& out, JsonRecordReader& r) {
    if (!v.is_number()) return r.Fail("a number", v);
    out = v.get<T>();
    return true;
  }
};

template <>
struct RecordValue<std::string> {
  static bool Read(const nlohmann::json& v, std::string& out, JsonRecordReader& r) {
    if (!v.is_string()) return r.Fail("a string", v);
    out = v.get<std::string>();
    return true;
  }
};

template <JsonRecordType T>
struct RecordValue<T> {
  static bool Read(const nlohmann::json& v, T& out, JsonRecordReader& r) {
    if (!v.is_object()) return r.Fail("an object", v);
    JsonRecordFields<T> fields;
    T::Describe(fields);
    return fields.Read(v, out, r);
  }
};

template <class T>
struct RecordValue<std::vector<T>> {
  static bool Read(const nlohmann::json& v, std::vector<T>& out, JsonRecordReader& r) {
    if (!v.is_array()) return r.Fail("a list", v);
    size_t count = v.size();
    if (count > r.Options().maxListLength) {
      r.WarnListCapped(count);
      count = r.Options().maxListLength;
    }
    std::vector<T> items(count);
    for (size_t i = 0; i < count; ++i) {
      if (v[i].is_null()) continue;
      JsonRecordReader::Scope scope(r, "[" + std::to_string(i) + "]");
      if (!RecordValue<T>::Read(v[i], items[i], r)) return false;
    }
    out = std::move(items);
    return true;
  }
};

// Parses text (comments allowed) with a nesting cap; logs and gives nullopt on failure.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const JsonRecordOptions& options);
void ReportJsonRecordError(const JsonRecordOptions& options, const std::string& error);

// Maps an already parsed document.
template <class T>
std::optional<T> MapJsonRecord(const nlohmann::json& document, const JsonRecordOptions& options = {}) {
  JsonRecordReader reader(options);
  T value{};
  if (!RecordValue<T>::Read(document, value, reader)) {
    ReportJsonRecordError(options, reader.ErrorText());
    return std::nullopt;
  }
  return value;
}

template <class T>
std::optional<T> ReadJsonRecord(std::string_view text, const JsonRecordOptions& options = {}) {
  std::optional<nlohmann::json> document = ParseJsonDocument(text, options);
  if (!document) return std::nullopt;
  return MapJsonRecord<T>(*document, options);
}

}  // namespace dino
