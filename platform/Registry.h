#pragma once
// The registry: the one place where each component class declares the fields a scene file fills
// and the methods that can be called by name (buttons, ScheduleCall).
//
//   class Coin : public Component {
//    public:
//     static void Describe(Binder<Coin>& b) {
//       b.Field("speed", &Coin::speed).Field("target", &Coin::target).Method("Wait", &Coin::Wait);
//     }
//   };
//   Registry::Global().Register<Coin>("Coin");
//
// Field types: float, int32_t, bool, std::string, Vec2, Vec3, Color, enumerations with EnumNames,
// Handle<SceneObject>, Handle<SomeComponent>, SpriteRef, SoundRef, records with their own Describe,
// and std::vector of any of these. Methods take nothing or the pressed button's SceneObject&.
// Only .cpp files include this header; component headers forward-declare Binder.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FieldCodec.h"

namespace rollmaze {

template <class T>
struct FieldOps {
  std::string name;
  std::function<void(T&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(const T&, T&)> copy;
  std::function<void(T&, const HandleRemap&)> remap;
};

template <class T>
struct MethodOps {
  std::string name;
  std::function<void(T&)> call;                  // set for methods without argument
  std::function<void(T&, SceneObject&)> callWith;  // set for methods taking the button's object
};

template <class T>
class Binder {
 public:
  // `member` may belong to a base class of T.
  template <class F, class C>
    requires std::is_base_of_v<C, T>
  Binder& Field(std::string_view name, F C::*member) {
    fields_.push_back({std::string(name),
                       [member](T& t, const nlohmann::json& j, LoadContext& ctx) {
                         FieldCodec<F>::Read(j, static_cast<C&>(t).*member, ctx);
                       },
                       [member](const T& from, T& to) {
                         static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
                       },
                       [member](T& t, const HandleRemap& map) {
                         FieldCodec<F>::Remap(static_cast<C&>(t).*member, map);
                       }});
    return *this;
  }
  // A number field (float or Vec2) that must lie within `range`.
  template <class F, class C>
    requires std::is_base_of_v<C, T>
  Binder& Field(std::string_view name, F C::*member, NumberRange range) {
    Field(name, member);
    fields_.back().read = [member, range](T& t, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<F>::Read(j, static_cast<C&>(t).*member, ctx);
      CheckRange(static_cast<C&>(t).*member, range, ctx);
    };
    return *this;
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Binder& Method(std::string_view name, void (C::*fn)()) {
    methods_.push_back({std::string(name), [fn](T& t) { (static_cast<C&>(t).*fn)(); }, {}});
    return *this;
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Binder& Method(std::string_view name, void (C::*fn)(SceneObject&)) {
    methods_.push_back(
        {std::string(name), {}, [fn](T& t, SceneObject& o) { (static_cast<C&>(t).*fn)(o); }});
    return *this;
  }

  std::vector<FieldOps<T>>& fields() { return fields_; }
  std::vector<MethodOps<T>>& methods() { return methods_; }

 private:
  std::vector<FieldOps<T>> fields_;
  std::vector<MethodOps<T>> methods_;
};

// Reads a record (a struct with Describe) from a JSON object, field by field.
template <class R>
  requires Describable<R>
struct FieldCodec<R> {
  static void Read(const nlohmann::json& j, R& value, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    Binder<R> binder;
    R::Describe(binder);
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto field = std::find_if(binder.fields().begin(), binder.fields().end(),
                                [&](const FieldOps<R>& f) { return f.name == it.key(); });
      if (field == binder.fields().end()) ctx.Fail("unknown field '" + it.key() + "'");
      auto scope = ctx.EnterField(it.key());
      field->read(value, it.value(), ctx);
    }
  }
  static void Remap(R& value, const HandleRemap& map) {
    Binder<R> binder;
    R::Describe(binder);
    for (auto& f : binder.fields()) f.remap(value, map);
  }
};

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldOps<Component>> fields;
  std::vector<MethodOps<Component>> methods;

  // nullptr when there is no such field or method.
  const FieldOps<Component>* FindField(std::string_view field) const;
  const MethodOps<Component>* FindMethod(std::string_view method) const;
};

class Registry {
 public:
  static Registry& Global();

  // Registers T under `name`. Registering a name again replaces the earlier entry; a class
  // registered again keeps its earlier names, and a component made in code takes the latest.
  template <class T>
  void Register(std::string name) {
    Register<T>(std::move(name), [] { return std::make_unique<T>(); });
  }
  // As above, the scenes' components of the name made by `make`: one class registered under
  // several names tells them apart this way.
  template <class T>
  void Register(std::string name, std::function<std::unique_ptr<T>()> make) {
    Binder<T> binder;
    if constexpr (Describable<T>) T::Describe(binder);
    ComponentType type{std::move(name), std::type_index(typeid(T)),
                       [make = std::move(make)] { return std::unique_ptr<Component>(make()); }, {}, {}};
    for (auto& f : binder.fields())
      type.fields.push_back({f.name,
                             [r = f.read](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                               r(static_cast<T&>(c), j, ctx);
                             },
                             [cp = f.copy](const Component& a, Component& b) {
                               cp(static_cast<const T&>(a), static_cast<T&>(b));
                             },
                             [rm = f.remap](Component& c, const HandleRemap& map) {
                               rm(static_cast<T&>(c), map);
                             }});
    for (auto& m : binder.methods()) {
      MethodOps<Component> op{m.name, {}, {}};
      if (m.call) op.call = [fn = m.call](Component& c) { fn(static_cast<T&>(c)); };
      if (m.callWith)
        op.callWith = [fn = m.callWith](Component& c, SceneObject& o) { fn(static_cast<T&>(c), o); };
      type.methods.push_back(std::move(op));
    }
    Add(std::move(type));
  }

  // nullptr when no type has that name (or that class).
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  // A new component of the type, with the code's initial field values.
  std::unique_ptr<Component> Create(const ComponentType& type) const;
  // Copies every registered field from one component to another of the same type, then points
  // references into the copied tree at their copies.
  static void CopyFields(const Component& from, Component& to, const HandleRemap& map);

 private:
  void Add(ComponentType type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

// Registers the platform's own components (cameras, sprites, labels, UI, physics, audio).
void RegisterPlatformComponents();

}  // namespace rollmaze
