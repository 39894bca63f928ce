#pragma once
// Component types by name, with their field lists and the hooks they override.
// Each folder registers its types in one explicit function.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/Hooks.h"

namespace dino {

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  uint32_t hooks = 0;
  std::function<std::unique_ptr<Component>()> create;
  FieldList fields;
};

std::string ReadableTypeName(const std::type_info& type);

class TypeRegistry {
 public:
  template <class T>
  const TypeInfo& Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->hooks = HookMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
    if constexpr (Described<T>) {
      Fields<T> fields;
      T::Describe(fields);
      info->fields = std::move(fields);
    }
    return Insert(std::move(info));
  }

  // The type's entry, registered under its C++ name the first time code adds it.
  template <class T>
  const TypeInfo& Get() {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
    return Register<T>(ReadableTypeName(typeid(T)));
  }

  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  const TypeInfo& Insert(std::unique_ptr<TypeInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName_;
};

}  // namespace dino
