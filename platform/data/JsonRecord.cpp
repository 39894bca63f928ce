/*
 * Does the non-template half of reading records: it parses the text under a nesting cap and words
 * the errors and warnings. ParseJsonDocument runs first, and the header's readers then walk the
 * tree and call Fail at a value of the wrong kind. ReportJsonRecordError logs why a document was
 * rejected.
 */
#include "platform/data/JsonRecord.h"

#include <fmt/format.h>

#include "platform/object/Log.h"

namespace dino {

namespace {

const char* KindName(const nlohmann::json& v) {
  if (v.is_number_integer()) return "integer";
  if (v.is_number_float()) return "number";
  return v.type_name();
}

// Deepest bracket nesting outside strings; checked before parsing so a hostile document
// cannot exhaust the stack.
int NestingDepth(std::string_view text) {
  // {"a": [1, "]"]} gives 2: the bracket inside the string is not counted.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
    else if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

}  // namespace

bool JsonRecordReader::Fail(std::string_view expected, const nlohmann::json& got) {
  // The first error wins. A string in the third item gives "Items[2].AppID expects an integer, got
  // string".
  if (error_.empty())
    error_ = fmt::format("{} expects {}, got {}", path_.empty() ? "document" : path_, expected, KindName(got));
  return false;
}

void JsonRecordReader::WarnListCapped(size_t count) {
  Log::Warning(fmt::format("{}: list {} has {} entries; keeping the first {}", options_.documentName,
                           path_.empty() ? "document" : path_, count, options_.maxListLength));
}

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const JsonRecordOptions& options) {
  // Exactly maxDepth levels still pass.
  if (NestingDepth(text) > options.maxDepth) {
    ReportJsonRecordError(options, fmt::format("nested deeper than {} levels", options.maxDepth));
    return std::nullopt;
  }
  // No callback, no exceptions, comments skipped: bad text gives a discarded value instead of a
  // throw.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false, true);
  if (document.is_discarded()) {
    ReportJsonRecordError(options, "not valid JSON");
    return std::nullopt;
  }
  return document;
}

void ReportJsonRecordError(const JsonRecordOptions& options, const std::string& error) {
  Log::Error(fmt::format("{} rejected: {}", options.documentName, error));
}

}  // namespace dino
