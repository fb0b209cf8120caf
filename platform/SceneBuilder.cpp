/*
 * Builds the object tree in three passes. First the JSON lists are walked depth first, creating
 * objects and components and filling their fields through the codecs; then, with both trees
 * complete, the references are resolved; last, the components check what they were given. One
 * LoadContext runs through the first two passes and carries the current place for error messages.
 * The code counts on its Fail not returning: lines after a failed check use the value as if it had
 * passed.
 */
#include "platform/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/Collider2D.h"
#include "platform/ContentLimits.h"
#include "platform/Registry.h"

namespace rollmaze {

using nlohmann::json;

// One instance builds both the objects and the templates of a scene, so the two totals at the end
// of the class cover them together.
class SceneBuilder::Impl {
 public:
  Impl(Game& game, LoadContext& ctx) : game_(game), ctx_(ctx) {}

  // Recursion follows the nesting of objects, which is bounded by kNestingDepth.
  void BuildList(const json& list, SceneObject& parent, const std::string& parentPath, size_t depth) {
    if (!list.is_array()) ctx_.Fail("expected a list of objects");
    // Top-level lists come in at depth 1, so objects may sit at kNestingDepth but not one level
    // below. An empty "children" list at that point is still accepted.
    if (depth > ContentLimits::kNestingDepth && !list.empty())
      ctx_.Fail("objects nested deeper than " + std::to_string(ContentLimits::kNestingDepth) + " levels");
    for (size_t i = 0; i < list.size(); ++i) BuildObject(list[i], parent, parentPath, i, depth);
  }

 private:
  void BuildObject(const json& j, SceneObject& parent, const std::string& parentPath, size_t index, size_t depth) {
    const std::string prefix = parentPath + (parentPath.empty() ? "" : "/");
    // Until the name is known, errors name the object by its position: the third child of Ball is
    // "Ball/#2". Once the name has been read, the second scope below gives its real path.
    LoadContext::ObjectScope at(ctx_, prefix + "#" + std::to_string(index));
    if (!j.is_object()) ctx_.Fail("expected an object");
    if (!j.contains("name") || !j["name"].is_string()) ctx_.Fail("needs a \"name\" text");
    if (++objects_ > ContentLimits::kObjectsPerScene)
      ctx_.Fail("more than " + std::to_string(ContentLimits::kObjectsPerScene) + " objects in the scene");
    const std::string path = prefix + j["name"].get<std::string>();
    LoadContext::ObjectScope named(ctx_, path);
    auto owned = std::make_unique<SceneObject>(game_, j["name"].get<std::string>());
    SceneObject& object = *owned;
    // Linked into the tree before its keys are read, so the whole partial tree is owned by the
    // BuiltScene and is freed when a later key throws. Moving the unique_ptr leaves the
    // SceneObject where it is, so the reference stays valid.
    owned->parent_ = &parent;
    parent.children_.push_back(std::move(owned));
    // nlohmann's json keeps object keys sorted, not in file order: "children" is read before
    // "components" and "position". No key's reading may depend on the file's order.
    for (auto it = j.begin(); it != j.end(); ++it) ReadObjectKey(object, it.key(), it.value(), path, depth);
  }

  void ReadObjectKey(SceneObject& o, const std::string& key, const json& value, const std::string& path,
                     size_t depth) {
    auto scope = ctx_.EnterField(key);
    // BuildObject has already read it; without this line it would fail as an unknown key.
    if (key == "name") return;
    if (key == "tag") return FieldCodec<std::string>::Read(value, o.tag_, ctx_);
    if (key == "active") return FieldCodec<bool>::Read(value, o.activeSelf_, ctx_);
    if (key == "position") return FieldCodec<Vec3>::Read(value, o.localPosition_, ctx_);
    if (key == "rotation") return FieldCodec<Vec3>::Read(value, o.localRotation_, ctx_);
    if (key == "scale") return FieldCodec<Vec3>::Read(value, o.localScale_, ctx_);
    if (key == "components") return ReadComponents(o, value);
    if (key == "children") return BuildList(value, o, path, depth + 1);
    ctx_.Fail("unknown object key");
  }

  void ReadComponents(SceneObject& o, const json& list) {
    if (!list.is_array()) ctx_.Fail("expected a list of components");
    if (list.size() > ContentLimits::kComponentsPerObject)
      ctx_.Fail("more than " + std::to_string(ContentLimits::kComponentsPerObject) + " components on one object");
    size_t colliders = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      auto scope = ctx_.EnterIndex(i);
      ReadComponent(o, list[i]);
      // ReadComponent has just appended the component, so back() is the one read in this round.
      // The cast counts every class derived from Collider2D, under whatever name it is registered.
      if (!dynamic_cast<const Collider2D*>(o.components_.back().get())) continue;
      if (++colliders > ContentLimits::kCollidersPerObject)
        ctx_.Fail("more than " + std::to_string(ContentLimits::kCollidersPerObject) + " colliders on one object");
      if (++colliders_ > ContentLimits::kCollidersPerScene)
        ctx_.Fail("more than " + std::to_string(ContentLimits::kCollidersPerScene) + " colliders in the scene");
    }
  }

  void ReadComponent(SceneObject& o, const json& j) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      ctx_.Fail("a component needs a \"type\" text");
    std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = Registry::Global().Find(typeName);
    if (!type) ctx_.Fail("unknown component type '" + typeName + "'");
    // Fields that the JSON leaves out keep the initial values the component is created with.
    auto component = Registry::Global().Create(*type);
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      auto scope = ctx_.EnterField(typeName + "." + it.key());
      // Handled before the field lookup, so a registered field called "enabled" would never be
      // filled from a scene.
      if (it.key() == "enabled") {
        bool enabled = true;
        FieldCodec<bool>::Read(it.value(), enabled, ctx_);
        component->enabled_ = enabled;
        continue;
      }
      const FieldOps<Component>* field = type->FindField(it.key());
      if (!field) ctx_.Fail("unknown field of " + typeName);
      ReadField(*field, *component, it.value());
    }
    // Attached only after every field was read: a component with a faulty field never enters the
    // object's list.
    component->object_ = &o;
    o.components_.push_back(std::move(component));
  }

  // The codecs check types before they convert; whatever still escapes nlohmann is this field's.
  void ReadField(const FieldOps<Component>& field, Component& component, const json& value) {
    // Runs inside the field scope opened by ReadComponent, so a converted exception is reported
    // against that field.
    try {
      field.read(component, value, ctx_);
    } catch (const json::exception& e) {
      ctx_.Fail(e.what());
    }
  }

  Game& game_;
  LoadContext& ctx_;
  size_t objects_ = 0;
  size_t colliders_ = 0;
};

namespace {

json Parse(const SceneLibrary::Source& source) {
  try {
    return json::parse(source.text);
  } catch (const json::exception& e) {
    // There is no LoadContext yet at this point, so the error is made directly, with the source's
    // label and no object or field.
    throw SceneError(source.label, "", "", std::string("invalid JSON: ") + e.what());
  }
}

// Every component's own check of what the scene gave it, once references are bound.
void CheckLoaded(const SceneObject& object, const std::string& file) {
  // Goes from parent to children and stops at the first problem; an empty `what` means the
  // component passed. A problem with "speed" in the second component is reported as field
  // "components[1].speed".
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component::LoadProblem problem = object.components()[i]->CheckLoaded();
    if (!problem.what.empty())
      throw SceneError(file, object.path(), "components[" + std::to_string(i) + "]." + problem.field, problem.what);
  }
  for (const auto& child : object.children()) CheckLoaded(*child, file);
}

}  // namespace

BuiltScene SceneBuilder::Build(Game& game, const SceneLibrary& library, const SceneLibrary::Source& source) {
  return Build(game, library, Parse(source), source.label);
}

BuiltScene SceneBuilder::Build(Game& game, const SceneLibrary& library, const json& doc, const std::string& label) {
  // The lambda holds the library by reference, which is enough because ctx ends with this call.
  LoadContext ctx(label, [&library](std::string_view folder, std::string_view name) {
    return library.AssetExists(folder, name);
  });
  if (!doc.is_object()) ctx.Fail("expected a JSON object with \"objects\"");
  BuiltScene scene{std::make_unique<SceneObject>(game, ""), std::make_unique<SceneObject>(game, "@")};
  // Only the holder is switched off; each template keeps the "active" value from its own JSON.
  scene.templates->activeSelf_ = false;
  Impl builder(game, ctx);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "objects") builder.BuildList(it.value(), *scene.root, "", 1);
    else if (it.key() == "templates") builder.BuildList(it.value(), *scene.templates, "@", 1);
    else if (it.key() != "name") throw SceneError(label, "", it.key(), "unknown scene key");
  }
  SceneObject* root = scene.root.get();
  SceneObject* templates = scene.templates.get();
  // Resolved after both lists are built, so an object may refer to one that comes later or to a
  // template.
  ctx.ResolveReferences([root, templates](std::string_view path) -> SceneObject* {
    // Both spellings lead to the same template: "@Coin" drops one character and "@/Coin" two, each
    // leaving "Coin" to look up below the holder.
    if (path.starts_with("@")) return templates->FindPath(path.substr(path.size() > 1 && path[1] == '/' ? 2 : 1));
    return root->FindPath(path);
  });
  CheckLoaded(*root, label);
  // Templates are checked here too, so a faulty one fails the load even if it would never be used.
  CheckLoaded(*templates, label);
  return scene;
}

}  // namespace rollmaze
