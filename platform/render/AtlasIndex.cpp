/*
 * Writes and reads the JSON text that describes an atlas page: its file name, its size and the
 * rectangle, pivot and scale of each sprite. Parse first tries DumpedIndexReader, a strict scanner
 * for the layout Dump produces, and on any mismatch starts over with the general JSON parser,
 * which also reports errors. Both routes must accept the same values with the same results, so a
 * change to the format or its checks belongs in Dump and in both readers.
 */
#include "platform/render/AtlasIndex.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/Json.h"
#include "platform/object/Log.h"

namespace dino {

namespace {

using nlohmann::json;

// Refuses separators, colons and the two dot names, so that the page name cannot point into
// another folder or drive.
bool IsPlainFileName(const std::string& file) {
  return !file.empty() && file != "." && file != ".." && file.find_first_of("/\\:") == std::string::npos;
}

// Returns the reason for a refusal, or nullopt on success. The reasons have no subject because
// Parse puts the sprite's name in front. On failure out may be partly filled.
std::optional<std::string> ParseEntry(const json& j, int width, int height, AtlasEntry& out) {
  if (!j.is_object()) return "is not an object";
  const auto rect = j.find("rect");
  if (rect == j.end() || !rect->is_array() || rect->size() != 4) return "needs \"rect\": [x, y, w, h]";
  int r[4];
  for (int i = 0; i < 4; ++i) {
    if (!(*rect)[i].is_number_integer()) return "rect must hold whole numbers";
    r[i] = (*rect)[i].get<int>();
  }
  out.rect = {r[0], r[1], r[2], r[3]};
  // The far edges are tested by subtraction, since x + w could overflow an int. On a page 256
  // wide, a sprite 64 wide may start at 192 at most. The sizes are known to be positive by the
  // time they are subtracted.
  if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] > width - r[2] || r[1] > height - r[3])
    return fmt::format("rect [{}, {}, {}, {}] lies outside the {} x {} page", r[0], r[1], r[2], r[3], width, height);
  if (const auto pivot = j.find("pivot"); pivot != j.end()) {
    if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
      return "pivot must be [x, y]";
    out.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
  }
  if (const auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
    // The negated comparison also refuses NaN, and the finite check catches a number too large for
    // a float.
    if (!ppu->is_number() || !(ppu->get<float>() > 0.f) || !std::isfinite(ppu->get<float>()))
      return "pixelsPerUnit must be a positive number";
    out.pixelsPerUnit = ppu->get<float>();
  }
  return std::nullopt;
}


// Reads an index exactly as Dump writes it, without building a document: indexes are read for
// every folder a scene draws from. Anything else (another layout, an escape, a value the
// checks below refuse) returns nullopt, and the general reader decides and words the error.
class DumpedIndexReader {
 public:
  // Keeps pointers into the text without copying it, so the text must outlive the reader.
  explicit DumpedIndexReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // Each helper consumes what it matches, so the chained conditions spell out the expected order
  // of tokens. A failure leaves the position in mid-text; a reader is therefore good for one
  // attempt.
  std::optional<AtlasIndex> Read() {
    AtlasIndex index;
    int format = 0;
    if (!Is('{') || !Key("format") || !Int(format) || format != AtlasIndex::kFormat || !Is(',')) return std::nullopt;
    if (!Key("page") || !String(index.page) || !IsPlainFileName(index.page) || !Is(',')) return std::nullopt;
    if (!Key("size") || !Is('[') || !Int(index.width) || !Is(',') || !Int(index.height) || !Is(']') || !Is(','))
      return std::nullopt;
    if (index.width <= 0 || index.height <= 0) return std::nullopt;
    if (!Key("sprites") || !Is('{')) return std::nullopt;
    if (!Is('}')) {
      // A comma promises another sprite, so a trailing comma fails at the next String.
      do {
        std::string name;
        AtlasEntry e;
        int r[4];
        double pivot[2], ppu;
        if (!String(name) || !Is(':') || !Is('{') || !Key("rect") || !Is('[')) return std::nullopt;
        for (int i = 0; i < 4; ++i)
          if ((i > 0 && !Is(',')) || !Int(r[i])) return std::nullopt;
        if (!Is(']') || !Is(',') || !Key("pivot") || !Is('[') || !Number(pivot[0]) || !Is(',') || !Number(pivot[1]) ||
            !Is(']') || !Is(',') || !Key("pixelsPerUnit") || !Number(ppu) || !Is('}'))
          return std::nullopt;
        e.rect = {r[0], r[1], r[2], r[3]};
        // Read as double and then narrowed, as ParseEntry does through get<float>, so both routes
        // round alike.
        e.pivot = {static_cast<float>(pivot[0]), static_cast<float>(pivot[1])};
        e.pixelsPerUnit = static_cast<float>(ppu);
        // The same bounds as in ParseEntry, which words the error when the general route meets the
        // bad rectangle.
        if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] > index.width - r[2] || r[1] > index.height - r[3])
          return std::nullopt;
        if (!(e.pixelsPerUnit > 0.f) || !std::isfinite(e.pixelsPerUnit)) return std::nullopt;
        if (!index.sprites.emplace(std::move(name), e).second) return std::nullopt;  // a name twice
      } while (Is(','));
      if (!Is('}')) return std::nullopt;
    }
    if (!Is('}')) return std::nullopt;
    Space();
    // Anything but white space after the closing brace is a mismatch.
    if (p_ != end_) return std::nullopt;
    return index;
  }

 private:
  void Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  // Skips white space, then consumes c only if it is next.
  bool Is(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  // A string of plain printable ASCII (no escapes).
  bool String(std::string& out) {
    if (!Is('"')) return false;
    const char* start = p_;
    while (p_ < end_ && *p_ != '"') {
      const unsigned char c = static_cast<unsigned char>(*p_);
      // Names with escapes or non-ASCII characters take the general route, which can decode them.
      if (c < 0x20 || c >= 0x7f || c == '\\') return false;
      ++p_;
    }
    if (p_ == end_) return false;
    out.assign(start, p_);
    ++p_;
    return true;
  }
  // Consumes the colon as well, leaving the position at the value.
  bool Key(std::string_view key) {
    std::string read;
    return String(read) && read == key && Is(':');
  }
  // A whole number of at most nine digits, so it fits an int as the general reader would read it.
  bool Int(int& out) {
    Space();
    const char* start = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    const char* digits = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    const auto count = p_ - digits;
    // Nine digits reach at most 999999999, below the int limit of 2147483647. A lone 0 passes, but
    // 07 is refused, as JSON allows no leading zeros.
    if (count == 0 || count > 9 || (count > 1 && *digits == '0')) return false;
    // 12.0 or 1e3 is a floating-point number in JSON, not a whole one, so it is not cut down to
    // its leading digits here.
    if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    return std::from_chars(start, p_, out).ec == std::errc();
  }
  // A JSON number read as a double, as the general reader reads it; long whole numbers are left
  // to it (it keeps them as integers).
  bool Number(double& out) {
    Space();
    // The shape is checked by hand because from_chars is laxer than JSON and would accept forms
    // such as "1." or "inf".
    const char* start = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    const char* digits = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    const auto whole = p_ - digits;
    if (whole == 0 || (whole > 1 && *digits == '0')) return false;
    bool integer = true;
    if (p_ < end_ && *p_ == '.') {
      integer = false;
      const char* fraction = ++p_;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (p_ == fraction) return false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      const char* exponent = p_;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (p_ == exponent) return false;
    }
    // The general reader keeps "-0" an integer (so a plain zero); long whole numbers likewise.
    if (integer && (whole > 15 || *start == '-')) return false;
    const auto [end, ec] = std::from_chars(start, p_, out);
    // The conversion must end exactly where the scan did; a value out of range, such as 1e999,
    // fails here.
    return ec == std::errc() && end == p_ && std::isfinite(out);
  }

  const char* p_;
  const char* end_;
};

}  // namespace

// The key order and nesting are what DumpedIndexReader expects. Text in another order still
// parses, but by the slower general route.
std::string AtlasIndex::Dump() const {
  // One sprite a line, so a packed folder reads (and diffs) like its art list.
  std::string out = fmt::format("{{\"format\": {}, \"page\": {}, \"size\": [{}, {}],\n \"sprites\": {{", kFormat,
                                json(page).dump(), width, height);
  const char* separator = "\n";
  for (const auto& [name, e] : sprites) {
    // Floats are widened to double and printed with enough digits to come back unchanged: 0.1f is
    // written as 0.10000000149011612 and narrows to the same float.
    const json pivot = {e.pivot.x, e.pivot.y};
    out += fmt::format("{}  {}: {{\"rect\": [{}, {}, {}, {}], \"pivot\": {}, \"pixelsPerUnit\": {}}}", separator,
                       json(name).dump(), e.rect.x, e.rect.y, e.rect.w, e.rect.h, pivot.dump(),
                       json(e.pixelsPerUnit).dump());
    // The separator goes before each sprite, so the last one has no trailing comma.
    separator = ",\n";
  }
  // Appended as plain text, not through fmt, so both braces are written: one closes the sprites,
  // the other the document.
  out += "\n }}\n";
  return out;
}

std::optional<AtlasIndex> AtlasIndex::Parse(std::string_view text, const std::string& name) {
  // A mismatch here is not an error and logs nothing.
  if (auto dumped = DumpedIndexReader(text).Read()) return dumped;
  // Any other text: the data files' reader, comments refused.
  const std::optional<json> parsed = ParseJson(text, nullptr, /*comments=*/false);
  // Logs the reason with the index's name and yields the empty result, so each refusal below is a
  // single return.
  auto fail = [&](const std::string& why) {
    Log::Error(fmt::format("atlas index '{}': {}", name, why));
    return std::nullopt;
  };
  if (!parsed || !parsed->is_object()) return fail("not a JSON object");
  const json& doc = *parsed;
  if (doc.value("format", 0) != kFormat) return fail(fmt::format("format must be {}", kFormat));
  AtlasIndex index;
  const auto page = doc.find("page");
  if (page == doc.end() || !page->is_string() || !IsPlainFileName(page->get<std::string>()))
    return fail("\"page\" must name a file beside the index");
  index.page = page->get<std::string>();
  const auto size = doc.find("size");
  if (size == doc.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
      !(*size)[1].is_number_integer())
    return fail("\"size\" must be [width, height]");
  index.width = (*size)[0].get<int>();
  index.height = (*size)[1].get<int>();
  if (index.width <= 0 || index.height <= 0) return fail("\"size\" must be positive");
  const auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_object()) return fail("\"sprites\" must be an object");
  for (const auto& [key, value] : sprites->items()) {
    AtlasEntry entry;
    // One bad sprite refuses the whole index. The page size has to be read before this point, as
    // the rectangles are checked against it.
    if (auto why = ParseEntry(value, index.width, index.height, entry)) return fail(fmt::format("'{}' {}", key, *why));
    index.sprites.emplace(key, entry);
  }
  return index;
}

}  // namespace dino
