#pragma once
// How each field type is read from a scene file and fixed up when a tree is copied.
// Used by Registry.h; the codecs throw SceneError through LoadContext::Fail.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AssetRef.h"
#include "platform/EnumNames.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneError.h"
#include "platform/SceneObject.h"

namespace rollmaze {

template <class T>
class Binder;

template <class R>
concept Describable = requires(Binder<R>& b) { R::Describe(b); };

// Where the loader is, for error messages, and the references waiting for the whole tree.
class LoadContext {
 public:
  using AssetCheck = std::function<bool(std::string_view folder, std::string_view name)>;
  LoadContext(std::string file, AssetCheck assetExists);

  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }

  // Throws SceneError naming the file, object path and field being read.
  [[noreturn]] void Fail(const std::string& what) const;

  // Appends ".name" or "[i]" to the field path until the returned scope ends.
  class FieldScope {
   public:
    FieldScope(LoadContext& ctx, const std::string& part);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    LoadContext& ctx_;
    size_t previousLength_;
  };
  FieldScope EnterField(std::string_view name);
  FieldScope EnterIndex(size_t index);

  // Reads the object at `path`: the object path is set and the field path starts empty, both as
  // they were again when the scope ends.
  class ObjectScope {
   public:
    ObjectScope(LoadContext& ctx, std::string path);
    ~ObjectScope();
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

   private:
    LoadContext& ctx_;
    std::string objectPath_, fieldPath_;
  };

  // Fails unless content/<folder>/<name>.* exists (always passes without a content folder).
  void CheckAsset(std::string_view folder, const std::string& name) const;

  // `bind` receives the object at `path` once the tree is built and returns "" or what is wrong.
  void DeferReference(std::string path, std::function<std::string(SceneObject&)> bind);
  // Runs the deferred binds; a missing object or a failed bind fails with the field's location.
  void ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find);

 private:
  struct Pending {
    std::string objectPath, fieldPath, path;
    std::function<std::string(SceneObject&)> bind;
  };
  std::string file_;
  AssetCheck assetExists_;
  std::string objectPath_;
  std::string fieldPath_;
  std::vector<Pending> pending_;
};

// Source object or component -> its copy, for the references inside a copied tree.
class HandleRemap {
 public:
  void Add(const SceneObject& from, SceneObject& to) { objects_[Key(from.lifetimeId())] = &to; }
  void Add(const Component& from, Component& to) { components_[Key(from.lifetimeId())] = &to; }
  // Points the handle at the copy of its target; leaves it alone when the target was not copied.
  template <class T>
  void Apply(Handle<T>& handle) const {
    if constexpr (std::is_base_of_v<SceneObject, T>) {
      auto it = objects_.find(Key(handle.id()));
      if (it != objects_.end()) handle = Handle<T>(it->second);
    } else {
      auto it = components_.find(Key(handle.id()));
      if (it != components_.end()) handle = Handle<T>(dynamic_cast<T*>(it->second));
    }
  }

 private:
  static uint64_t Key(LifetimeId id) { return (uint64_t(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, SceneObject*> objects_;
  std::unordered_map<uint64_t, Component*> components_;
};

template <class T, class = void>
struct FieldCodec;

// Codecs of plain values: nothing to fix up in a copy.
template <class T>
struct PlainCodec {
  static void Remap(T&, const HandleRemap&) {}
};

// A number beyond float's range fails rather than becoming infinite.
float ReadFloat(const nlohmann::json& j, LoadContext& ctx);

template <>
struct FieldCodec<float> : PlainCodec<float> {
  static void Read(const nlohmann::json& j, float& v, LoadContext& ctx) { v = ReadFloat(j, ctx); }
};

template <>
struct FieldCodec<int32_t> : PlainCodec<int32_t> {
  static void Read(const nlohmann::json& j, int32_t& v, LoadContext& ctx) {
    if (j.is_number_float()) {
      // Compared as doubles first: casting one beyond int64's range is undefined.
      const double d = j.get<double>();
      if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()))
        ctx.Fail("number out of range");
      if (d != static_cast<double>(static_cast<int32_t>(d))) ctx.Fail("expected a whole number");
      v = static_cast<int32_t>(d);
      return;
    }
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
      ctx.Fail("number out of range");
    Check(j.get<int64_t>(), ctx);
    v = static_cast<int32_t>(j.get<int64_t>());
  }
  static void Check(int64_t n, LoadContext& ctx) {
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      ctx.Fail("number out of range");
  }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
  static void Read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected text");
    v = j.get<std::string>();
  }
};

// Bounds of a number field, for each of its coordinates; a value outside them fails.
struct NumberRange {
  float min, max;
  bool aboveMin = false;  // min itself is outside
};
void CheckRange(float v, const NumberRange& range, LoadContext& ctx);
inline void CheckRange(Vec2 v, const NumberRange& range, LoadContext& ctx) {
  CheckRange(v.x, range, ctx);
  CheckRange(v.y, range, ctx);
}

// [x, y, ...] with between `minCount` and `count` numbers; missing ones keep their value.
void ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t count,
                LoadContext& ctx);

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& v, LoadContext& ctx) {
    float f[2] = {v.x, v.y};
    ReadFloats(j, f, 2, 2, ctx);
    v = {f[0], f[1]};
  }
};

template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& v, LoadContext& ctx) {
    float f[3] = {v.x, v.y, 0};
    ReadFloats(j, f, 2, 3, ctx);
    v = {f[0], f[1], f[2]};
  }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
  static void Read(const nlohmann::json& j, Color& v, LoadContext& ctx);
};

template <>
struct FieldCodec<SpriteRef> : PlainCodec<SpriteRef> {
  static void Read(const nlohmann::json& j, SpriteRef& v, LoadContext& ctx) {
    if (j.is_null()) return v.name.clear();
    FieldCodec<std::string>::Read(j, v.name, ctx);
    if (!v.name.empty()) ctx.CheckAsset("sprites", v.name);
  }
};

template <>
struct FieldCodec<SoundRef> : PlainCodec<SoundRef> {
  static void Read(const nlohmann::json& j, SoundRef& v, LoadContext& ctx) {
    if (j.is_null()) return v.name.clear();
    FieldCodec<std::string>::Read(j, v.name, ctx);
    if (!v.name.empty()) ctx.CheckAsset("sounds", v.name);
  }
};

// An enumeration, by value name or by number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
  static void Read(const nlohmann::json& j, E& v, LoadContext& ctx) {
    constexpr auto& names = EnumNames<E>::names;
    constexpr int64_t count = std::size(names);
    if (j.is_number_integer()) {
      int64_t n = j.get<int64_t>();
      if (n < 0 || n >= count) ctx.Fail("value " + std::to_string(n) + " out of range");
      v = static_cast<E>(n);
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a value name");
    auto text = j.get<std::string>();
    for (int64_t i = 0; i < count; ++i)
      if (names[i] == text) return void(v = static_cast<E>(i));
    std::string known;
    for (auto n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    ctx.Fail("unknown value '" + text + "' (one of: " + known + ")");
  }
};

// A reference: the path of an object from the scene root ("Canvas/WinPanel"), or "@Name" for a
// template of the scene; "" or null for none. For a component type, the first such component on
// that object.
template <class T>
struct FieldCodec<Handle<T>> {
  static void Read(const nlohmann::json& j, Handle<T>& v, LoadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an object path");
    auto path = j.get<std::string>();
    if (path.empty()) return;
    Handle<T>* target = &v;
    ctx.DeferReference(path, [target](SceneObject& o) -> std::string {
      if constexpr (std::is_same_v<T, SceneObject>) {
        *target = Handle<T>(&o);
      } else {
        T* c = o.GetComponent<T>();
        if (!c) return "object '" + o.path() + "' has no component of the field's type";
        *target = Handle<T>(c);
      }
      return "";
    });
  }
  static void Remap(Handle<T>& v, const HandleRemap& map) { map.Apply(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    v.clear();
    v.resize(j.size());  // sized before reading: deferred references point into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.EnterIndex(i);
      FieldCodec<T>::Read(j[i], v[i], ctx);
    }
  }
  static void Remap(std::vector<T>& v, const HandleRemap& map) {
    for (auto& e : v) FieldCodec<T>::Remap(e, map);
  }
};

}  // namespace rollmaze
