/*
 * Ties C++ members to their names in data. Fields<T> records each member as type-erased load,
 * clone and dump functions, and FieldCodec, chosen by the member's type at compile time, does the
 * work for each value. FieldList holds the results without knowing T, so callers can handle any
 * described type through a void pointer. Lists, records and references nest by calling further
 * codecs, with LoadContext carrying the field name and pending references and CloneContext mapping
 * originals to copies.
 */
#pragma once
// Field lists: every component type (and every plain record used in data) lists its
// editor-set fields once, in a static Describe(Fields<T>&). The list serves loading,
// copying (Instantiate), validation and dumps.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/AssetCache.h"
#include "platform/data/Enum.h"
#include "platform/data/FieldContext.h"
#include "platform/data/Json.h"
#include "platform/data/NamedMessage.h"
#include "platform/object/Color.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace dino {

AssetCache& AssetsOf(World& world);
// Fails for an asset that did not load, with the error of a template that failed inside this
// load when there is one (so it is reported once, where it was found).
[[noreturn]] void FailMissingAsset(const LoadContext& ctx, const std::string& path);

// Declared ahead of its definition because the list codec calls it for its elements.
template <class V>
void CloneValue(V& dst, const V& src, const CloneContext& ctx);

// One member with its type erased. The object pointers must point to the very type whose Fields<T>
// made the entry, since the functions cast straight back to it.
struct FieldInfo {
  std::string name;
  std::function<void(void* obj, const Json& value, LoadContext& ctx)> load;
  std::function<void(void* dst, const void* src, const CloneContext& ctx)> clone;
  std::function<Json(const void* obj)> dump;
};

struct MethodInfo {
  std::string name;
  std::function<void(void* obj, const MessageArg& arg)> call;
};

// The part of a field list that does not depend on T. Find and FindMethod return pointers into the
// vectors, so adding entries can invalidate them.
class FieldList {
 public:
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const FieldInfo* Find(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

  // Reads every key of a JSON object into obj; unknown keys fail. Keys in `skip` are left alone.
  void Load(void* obj, const Json& object, LoadContext& ctx, std::initializer_list<std::string_view> skip = {}) const;
  void Clone(void* dst, const void* src, const CloneContext& ctx) const;
  Json Dump(const void* obj) const;

 protected:
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

template <class T>
class Fields;

// True for types with a static Describe that accepts their own Fields<T>.
template <class T>
concept Described = requires(Fields<T>& f) { T::Describe(f); };

// ---- codecs, one per kind of field value ----

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void Load(bool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
  static Json Dump(const bool& v) { return v; }
};

// Whole numbers. bool is left out because it has its own codec and is an integral type as well.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Load(V& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
      v = j.get<V>();
    } else if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<int64_t>(j.get<double>()))) {
      // Accepts a float without a fraction: 3.0 loads as 3, while 2.5 fails.
      v = static_cast<V>(j.get<double>());
    } else {
      ctx.Fail("expected a whole number");
    }
  }
  static Json Dump(const V& v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Load(V& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    v = j.get<V>();
  }
  static Json Dump(const V& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Load(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string");
    v = j.get<std::string>();
  }
  static Json Dump(const std::string& v) { return v; }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static void Load(E& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a value name");
    // The match is exact, including case.
    auto value = EnumFromName<E>(j.get<std::string>());
    if (!value) ctx.Fail("unknown value '" + j.get<std::string>() + "'");
    v = *value;
  }
  static Json Dump(const E& v) { return std::string(EnumName(v)); }
};

void LoadFloats(float* out, int count, int minCount, const Json& j, LoadContext& ctx, const char* names);

template <>
struct FieldCodec<glm::vec2> {
  static void Load(glm::vec2& v, const Json& j, LoadContext& ctx) { LoadFloats(&v.x, 2, 2, j, ctx, "xy"); }
  static Json Dump(const glm::vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<glm::vec3> {
  static void Load(glm::vec3& v, const Json& j, LoadContext& ctx) {
    // Lets two numbers stand for a point at depth 0: [4, 5] gives (4, 5, 0), whatever z held
    // before.
    v.z = 0;
    LoadFloats(&v.x, 3, 2, j, ctx, "xyz");
  }
  static Json Dump(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<glm::vec4> {
  // A list must have exactly four numbers, as the smallest and largest counts are the same.
  static void Load(glm::vec4& v, const Json& j, LoadContext& ctx) { LoadFloats(&v.x, 4, 4, j, ctx, "xyzw"); }
  static Json Dump(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Color> {
  // [r, g, b(, a)] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Load(Color& v, const Json& j, LoadContext& ctx);
  // Writes numbers even if the colour was loaded from a hex string.
  static Json Dump(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class X>
struct FieldCodec<std::vector<X>> {
  static void Load(std::vector<X>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    v.clear();
    // Sized once before any element loads. Reference elements leave pointers to themselves in the
    // fixups, and growing the list step by step could move them.
    v.resize(j.size());
    // Elements are named by index for messages: the third entry of "spawns" becomes "spawns[2]".
    // The plain name is restored after the loop.
    std::string base = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field.assign(base);
      ctx.field += '[';
      ctx.field += std::to_string(i);
      ctx.field += ']';
      FieldCodec<X>::Load(v[i], j[i], ctx);
    }
    ctx.field.assign(base);
  }
  static void Clone(std::vector<X>& dst, const std::vector<X>& src, const CloneContext& ctx) {
    dst.resize(src.size());
    // Goes through CloneValue so that references inside elements are remapped too, rather than
    // copied as they are.
    for (size_t i = 0; i < src.size(); ++i) CloneValue(dst[i], src[i], ctx);
  }
  static Json Dump(const std::vector<X>& v) {
    Json out = Json::array();
    for (auto& x : v) out.push_back(FieldCodec<X>::Dump(x));
    return out;
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Load(Ref<GameObject>& v, const Json& j, LoadContext& ctx);
  static void Clone(Ref<GameObject>& dst, const Ref<GameObject>& src, const CloneContext& ctx) {
    // An empty or dead reference gives null, which has no entry in the map, so the copy is empty
    // as well.
    dst = Ref<GameObject>(ctx.Remap(src.Get()));
  }
  // Writes the object's name, not the path that Load expects.
  static Json Dump(const Ref<GameObject>& v) { return v ? Json(v->name) : Json(); }
};

// A reference to a component: the path names the object, the first component of the kind is taken.
template <class C>
  requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
  static void Load(Ref<C>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path");
    // As with object references, the field has to stay at this address until the fixup has run.
    auto* target = &v;
    ctx.DeferResolve(j.get<std::string>(), [target](GameObject& obj, const LoadContext& where) {
      // Looked up only when the fixup runs, as the component may not have been added yet when this
      // field is read.
      C* c = obj.GetComponent<C>();
      if (!c) where.Fail("object '" + obj.name + "' has no component of the wanted kind");
      target->Reset(c);
    });
  }
  static void Clone(Ref<C>& dst, const Ref<C>& src, const CloneContext& ctx) {
    C* c = src.Get();
    // The downcast relies on the map pairing a component with a copy of the same type, or on Remap
    // returning the original itself.
    dst.Reset(c ? static_cast<C*>(ctx.Remap(static_cast<Component*>(c))) : nullptr);
  }
  static Json Dump(const Ref<C>& v) { return v ? Json(v->gameObject().name) : Json(); }
};

// Assets and templates by resource path, through the world's asset cache.
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  // Null and an empty path both clear the field; other paths must load. There is no Clone here, so
  // CloneValue copies the pointer and a cloned object shares the asset with its original.
  static void Load(std::shared_ptr<A>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a resource path");
    std::string path = j.get<std::string>();
    if (path.empty()) {
      v.reset();
      return;
    }
    AssetCache& cache = AssetsOf(*ctx.world);
    // Checked first so that a kind of asset nobody registered is not reported as a missing file.
    if (!cache.HasLoader<A>()) ctx.Fail("no loader for this kind of asset");
    v = cache.Load<A>(path);
    if (!v) FailMissingAsset(ctx, path);
  }
  static Json Dump(const std::shared_ptr<A>& v) { return v ? Json("<asset>") : Json(); }
};

template <>
struct FieldCodec<NamedMessage> {
  // "Method" (called on the sender itself) or {"target": "Path", "method": "Method"}.
  static void Load(NamedMessage& v, const Json& j, LoadContext& ctx);
  static void Clone(NamedMessage& dst, const NamedMessage& src, const CloneContext& ctx) {
    dst.method = src.method;
    // A target inside the copied tree becomes its copy; an unset one stays empty, so the copy
    // sends to itself.
    dst.target = Ref<GameObject>(ctx.Remap(src.target.Get()));
  }
  static Json Dump(const NamedMessage& v) { return v.method; }
};

template <class T>
const FieldList& RecordFields();

// Plain records (spawn descriptions, settings blocks) with their own Describe.
template <Described R>
  requires(!std::is_base_of_v<Component, R>)
struct FieldCodec<R> {
  static void Load(R& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a record");
    // FieldList::Load adds ".key" to this name for the record's own fields, so errors show the
    // full nesting.
    std::string base = ctx.field;
    RecordFields<R>().Load(&v, j, ctx);
    ctx.field = base;
  }
  static void Clone(R& dst, const R& src, const CloneContext& ctx) { RecordFields<R>().Clone(&dst, &src, ctx); }
  static Json Dump(const R& v) { return RecordFields<R>().Dump(&v); }
};

template <class V>
void CloneValue(V& dst, const V& src, const CloneContext& ctx) {
  // Decided at compile time: codecs with a Clone get the context for remapping, and other values
  // are simply assigned. A new codec whose values hold object references needs its own Clone, or
  // copies would keep pointing at the originals.
  if constexpr (requires { FieldCodec<V>::Clone(dst, src, ctx); })
    FieldCodec<V>::Clone(dst, src, ctx);
  else
    dst = src;
}

// ---- the typed field list ----

template <class T>
class Fields : public FieldList {
 public:
  // B may be a base of T, because a pointer to an inherited member has the base's type. Returns
  // the list itself so that calls can be chained.
  template <class V, class B>
    requires std::is_base_of_v<B, T>
  Fields& Add(std::string name, V B::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // Only the member pointer is captured; the object arrives with each call, so one entry serves
    // all objects of type T.
    f.load = [member](void* obj, const Json& j, LoadContext& ctx) {
      FieldCodec<V>::Load(static_cast<T*>(obj)->*member, j, ctx);
    };
    f.clone = [member](void* dst, const void* src, const CloneContext& ctx) {
      CloneValue(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
    };
    f.dump = [member](const void* obj) { return FieldCodec<V>::Dump(static_cast<const T*>(obj)->*member); };
    fields_.push_back(std::move(f));
    return *this;
  }

  // An operation callable by name: void() or void(one of MessageArg's kinds).
  template <class B, class... A>
    requires std::is_base_of_v<B, T>
  Fields& Method(std::string name, void (B::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "named operations take at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    m.call = [fn](void* obj, const MessageArg& arg) {
      T* self = static_cast<T*>(obj);
      if constexpr (sizeof...(A) == 0) {
        (self->*fn)();
      } else {
        using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        // An argument of another kind, or none, still calls the method, with a default value: 0
        // for a number, false for a bool.
        if (const P* p = std::get_if<P>(&arg))
          (self->*fn)(*p);
        else
          (self->*fn)(P{});
      }
    };
    methods_.push_back(std::move(m));
    return *this;
  }

  // Takes over a base class's fields and operations.
  template <class Base>
    requires(std::is_base_of_v<Base, T> && Described<Base>)
  Fields& Inherit() {
    // A temporary list that ends with this call, which is why the functions below are captured by
    // copy.
    Fields<Base> base;
    Base::Describe(base);
    for (const auto& f : base.fields()) {
      FieldInfo g;
      g.name = f.name;
      g.load = [load = f.load](void* obj, const Json& j, LoadContext& ctx) {
        // Goes from void to T and only then to Base, because the base part may sit at a different
        // address inside T. The stored function expects a pointer to exactly Base.
        load(static_cast<Base*>(static_cast<T*>(obj)), j, ctx);
      };
      g.clone = [clone = f.clone](void* dst, const void* src, const CloneContext& ctx) {
        clone(static_cast<Base*>(static_cast<T*>(dst)), static_cast<const Base*>(static_cast<const T*>(src)), ctx);
      };
      g.dump = [dump = f.dump](const void* obj) { return dump(static_cast<const Base*>(static_cast<const T*>(obj))); };
      // Appended after what T has listed so far. Find returns the first match, so a name that T
      // added before calling Inherit wins over the same name in the base.
      fields_.push_back(std::move(g));
    }
    for (const auto& m : base.methods()) {
      MethodInfo n;
      n.name = m.name;
      n.call = [call = m.call](void* obj, const MessageArg& arg) { call(static_cast<Base*>(static_cast<T*>(obj)), arg); };
      methods_.push_back(std::move(n));
    }
    return *this;
  }
};

template <class T>
const FieldList& RecordFields() {
  // Built on first use and kept for the rest of the program, so Describe runs once per record type
  // and the returned reference stays valid.
  static const Fields<T> fields = [] {
    Fields<T> f;
    T::Describe(f);
    return f;
  }();
  return fields;
}

}  // namespace dino
