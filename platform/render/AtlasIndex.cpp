#include "platform/render/AtlasIndex.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/Json.h"
#include "platform/object/Log.h"

namespace dino {

namespace {

using nlohmann::json;

bool IsPlainFileName(const std::string& file) {
  return !file.empty() && file != "." && file != ".." && file.find_first_of("/\\:") == std::string::npos;
}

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
  if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] > width - r[2] || r[1] > height - r[3])
    return fmt::format("rect [{}, {}, {}, {}] lies outside the {} x {} page", r[0], r[1], r[2], r[3], width, height);
  if (const auto pivot = j.find("pivot"); pivot != j.end()) {
    if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
      return "pivot must be [x, y]";
    out.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
  }
  if (const auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
    if (!ppu->is_number() || !(ppu->get<float>() > 0.f) || !std::isfinite(ppu->get<float>()))
      return "pixelsPerUnit must be a positive number";
    out.pixelsPerUnit = ppu->get<float>();
  }
  return std::nullopt;
}

}  // namespace

std::string AtlasIndex::Dump() const {
  // One sprite a line, so a packed folder reads (and diffs) like its art list.
  std::string out = fmt::format("{{\"format\": {}, \"page\": {}, \"size\": [{}, {}],\n \"sprites\": {{", kFormat,
                                json(page).dump(), width, height);
  const char* separator = "\n";
  for (const auto& [name, e] : sprites) {
    const json pivot = {e.pivot.x, e.pivot.y};
    out += fmt::format("{}  {}: {{\"rect\": [{}, {}, {}, {}], \"pivot\": {}, \"pixelsPerUnit\": {}}}", separator,
                       json(name).dump(), e.rect.x, e.rect.y, e.rect.w, e.rect.h, pivot.dump(),
                       json(e.pixelsPerUnit).dump());
    separator = ",\n";
  }
  out += "\n }}\n";
  return out;
}

std::optional<AtlasIndex> AtlasIndex::Parse(std::string_view text, const std::string& name) {
  // Read for every folder a scene draws from: the data files' quick reader, comments refused.
  const std::optional<json> parsed = ParseJson(text, nullptr, /*comments=*/false);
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
    if (auto why = ParseEntry(value, index.width, index.height, entry)) return fail(fmt::format("'{}' {}", key, *why));
    index.sprites.emplace(key, entry);
  }
  return index;
}

}  // namespace dino
