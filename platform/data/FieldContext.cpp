/*
 * Words the location of load errors and queues object references as fixups, to be resolved and
 * bound once the tree exists.
 */
#include "platform/data/FieldContext.h"

#include <fmt/format.h>

namespace dino {

std::string LoadContext::Where() const {
  std::string where = file.empty() ? std::string("<memory>") : file;
  if (!objectPath.empty()) where += ": object '" + objectPath + "'";
  if (!field.empty()) where += ": field '" + field + "'";
  return where;
}

void LoadContext::DeferResolve(std::string path, std::function<void(GameObject&, const LoadContext& where)> bind) {
  LoadContext where = *this;  // the location, for the message
  where.fixups.clear();
  where.resolve = nullptr;
  auto resolver = resolve;
  // Holds its own copy of the location, because the context will have moved on to other fields by
  // the time this runs.
  fixups.push_back([path = std::move(path), where = std::move(where), resolver, bind = std::move(bind)] {
    GameObject* obj = resolver ? resolver(path) : nullptr;
    if (!obj) where.Fail("no object at path '" + path + "'");
    // Fail throws, so obj is not null here.
    bind(*obj, where);
  });
}

void LoadContext::Fail(std::string_view what) const { throw DataError(fmt::format("{}: {}", Where(), what)); }

}  // namespace dino
