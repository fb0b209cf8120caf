#include "platform/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/Registry.h"

namespace rollmaze {

using nlohmann::json;

class SceneBuilder::Impl {
 public:
  Impl(Game& game, LoadContext& ctx) : game_(game), ctx_(ctx) {}

  void BuildList(const json& list, SceneObject& parent, const std::string& parentPath) {
    if (!list.is_array()) ctx_.Fail("expected a list of objects");
    for (size_t i = 0; i < list.size(); ++i) BuildObject(list[i], parent, parentPath, i);
  }

 private:
  void BuildObject(const json& j, SceneObject& parent, const std::string& parentPath, size_t index) {
    std::string fallback = parentPath + (parentPath.empty() ? "" : "/") + "#" + std::to_string(index);
    ctx_.SetObjectPath(fallback);
    if (!j.is_object()) ctx_.Fail("expected an object");
    if (!j.contains("name") || !j["name"].is_string()) ctx_.Fail("needs a \"name\" text");
    std::string path = parentPath + (parentPath.empty() ? "" : "/") + j["name"].get<std::string>();
    ctx_.SetObjectPath(path);
    auto owned = std::make_unique<SceneObject>(game_, j["name"].get<std::string>());
    SceneObject& object = *owned;
    owned->parent_ = &parent;
    parent.children_.push_back(std::move(owned));
    for (auto it = j.begin(); it != j.end(); ++it) ReadObjectKey(object, it.key(), it.value(), path);
  }

  void ReadObjectKey(SceneObject& o, const std::string& key, const json& value, const std::string& path) {
    auto scope = ctx_.EnterField(key);
    if (key == "name") return;
    if (key == "tag") return FieldCodec<std::string>::Read(value, o.tag_, ctx_);
    if (key == "active") return FieldCodec<bool>::Read(value, o.activeSelf_, ctx_);
    if (key == "position") return FieldCodec<Vec3>::Read(value, o.localPosition_, ctx_);
    if (key == "rotation") return FieldCodec<Vec3>::Read(value, o.localRotation_, ctx_);
    if (key == "scale") return FieldCodec<Vec3>::Read(value, o.localScale_, ctx_);
    if (key == "components") return ReadComponents(o, value);
    if (key == "children") {
      BuildList(value, o, path);
      ctx_.SetObjectPath(path);
      return;
    }
    ctx_.Fail("unknown object key");
  }

  void ReadComponents(SceneObject& o, const json& list) {
    if (!list.is_array()) ctx_.Fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
      auto scope = ctx_.EnterIndex(i);
      ReadComponent(o, list[i]);
    }
  }

  void ReadComponent(SceneObject& o, const json& j) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      ctx_.Fail("a component needs a \"type\" text");
    std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = Registry::Global().Find(typeName);
    if (!type) ctx_.Fail("unknown component type '" + typeName + "'");
    auto component = Registry::Global().Create(*type);
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      auto scope = ctx_.EnterField(typeName + "." + it.key());
      if (it.key() == "enabled") {
        bool enabled = true;
        FieldCodec<bool>::Read(it.value(), enabled, ctx_);
        component->enabled_ = enabled;
        continue;
      }
      const FieldOps<Component>* field = type->FindField(it.key());
      if (!field) ctx_.Fail("unknown field of " + typeName);
      field->read(*component, it.value(), ctx_);
    }
    component->object_ = &o;
    o.components_.push_back(std::move(component));
  }

  Game& game_;
  LoadContext& ctx_;
};

BuiltScene SceneBuilder::Build(Game& game, const SceneLibrary& library, const SceneLibrary::Source& source) {
  LoadContext ctx(source.label, [&library](std::string_view folder, std::string_view name) {
    return library.AssetExists(folder, name);
  });
  json doc;
  try {
    doc = json::parse(source.text);
  } catch (const json::parse_error& e) {
    throw SceneError(source.label, "", "", std::string("invalid JSON: ") + e.what());
  }
  if (!doc.is_object()) ctx.Fail("expected a JSON object with \"objects\"");
  BuiltScene scene{std::make_unique<SceneObject>(game, ""), std::make_unique<SceneObject>(game, "@")};
  scene.templates->activeSelf_ = false;
  Impl builder(game, ctx);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "objects") builder.BuildList(it.value(), *scene.root, "");
    else if (it.key() == "templates") builder.BuildList(it.value(), *scene.templates, "@");
    else if (it.key() != "name") throw SceneError(source.label, "", it.key(), "unknown scene key");
  }
  SceneObject* root = scene.root.get();
  SceneObject* templates = scene.templates.get();
  ctx.ResolveReferences([root, templates](std::string_view path) -> SceneObject* {
    if (path.starts_with("@")) return templates->FindPath(path.substr(path.size() > 1 && path[1] == '/' ? 2 : 1));
    return root->FindPath(path);
  });
  return scene;
}

}  // namespace rollmaze
