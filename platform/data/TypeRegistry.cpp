/*
 * Keeps component types findable by C++ type and by name. One list owns the entries, and both maps
 * point into it.
 */
#include "platform/data/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/object/Log.h"

namespace dino {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  // The name is already copied, and free accepts null when demangling failed.
  std::free(demangled);
  // Drop namespaces: data files and logs use the bare class name.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

const TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
  // Registering a type again returns its first entry and drops the new one, even under another
  // name.
  if (auto it = byType_.find(info->type); it != byType_.end()) return *it->second;
  if (byName_.count(info->name)) Log::Warning("component type name registered twice: " + info->name);
  const TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byType_[raw->type] = raw;
  // emplace keeps the earlier type under a shared name; the later one is reachable only by its C++
  // type.
  byName_.emplace(raw->name, raw);
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace dino
