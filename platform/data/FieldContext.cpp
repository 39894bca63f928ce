#include "platform/data/FieldContext.h"

#include <fmt/format.h>

namespace dino {

std::string LoadContext::Where() const {
  std::string where = file.empty() ? std::string("<memory>") : file;
  if (!objectPath.empty()) where += ": object '" + objectPath + "'";
  if (!field.empty()) where += ": field '" + field + "'";
  return where;
}

void LoadContext::Fail(std::string_view what) const { throw DataError(fmt::format("{}: {}", Where(), what)); }

}  // namespace dino
