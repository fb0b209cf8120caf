/*
 * Turns scene JSON into component fields and reports every failure as a SceneError carrying the
 * file, object path and field path. Nested scopes on LoadContext keep those two paths current
 * while codecs read values, so a reader only calls Fail with the problem. References to other
 * objects are queued during reading and bound by ResolveReferences, which has to run once the
 * objects can be found. The registry owns the type descriptions that creation, lookup by name and
 * field copying rely on.
 */
#include "platform/Registry.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/EchoText.h"

namespace rollmaze {

LoadContext::LoadContext(std::string file, AssetCheck assetExists)
    : file_(std::move(file)), assetExists_(std::move(assetExists)) {}

void LoadContext::Fail(const std::string& what) const { throw SceneError(file_, objectPath_, fieldPath_, what); }

LoadContext::FieldScope::FieldScope(LoadContext& ctx, const std::string& part)
    : ctx_(ctx), previousLength_(ctx.fieldPath_.size()) {
  ctx.fieldPath_ += part;
}

// Cutting back to the saved length undoes nested scopes correctly only when they end in reverse
// order of entry.
LoadContext::FieldScope::~FieldScope() { ctx_.fieldPath_.resize(previousLength_); }

LoadContext::ObjectScope::ObjectScope(LoadContext& ctx, std::string path)
    : ctx_(ctx), objectPath_(std::exchange(ctx.objectPath_, std::move(path))), fieldPath_(std::move(ctx.fieldPath_)) {
  // A moved-from string has no guaranteed content, so it is emptied explicitly before the new
  // object's fields are appended.
  ctx.fieldPath_.clear();
}

LoadContext::ObjectScope::~ObjectScope() {
  ctx_.objectPath_ = std::move(objectPath_);
  ctx_.fieldPath_ = std::move(fieldPath_);
}

// The dot is left out at the start of a path: entering "items", index 2, then "speed" gives
// "items[2].speed".
LoadContext::FieldScope LoadContext::EnterField(std::string_view name) {
  return FieldScope(*this, (fieldPath_.empty() ? "" : ".") + std::string(name));
}

LoadContext::FieldScope LoadContext::EnterIndex(size_t index) {
  return FieldScope(*this, "[" + std::to_string(index) + "]");
}

// Without an assetExists_ callback every name is accepted.
void LoadContext::CheckAsset(std::string_view folder, const std::string& name) const {
  if (assetExists_ && !assetExists_(folder, name))
    Fail("no " + std::string(folder) + " asset named '" + EchoText(name) + "'");
}

void LoadContext::DeferReference(std::string path, std::function<std::string(SceneObject&)> bind) {
  // Both paths are copied now because the scopes that built them will have ended by the time the
  // reference is bound.
  pending_.push_back({objectPath_, fieldPath_, std::move(path), std::move(bind)});
}

void LoadContext::ResolveReferences(const std::function<SceneObject*(std::string_view)>& find) {
  for (auto& p : pending_) {
    SceneObject* target = find(p.path);
    std::string error = target ? p.bind(*target) : "no object at path '" + p.path + "'";
    // Thrown directly instead of through Fail, which would report the context's current paths. The
    // first error stops the loop and leaves pending_ uncleared.
    if (!error.empty()) throw SceneError(file_, p.objectPath, p.fieldPath, error);
  }
  pending_.clear();
}

// Slots of out past the list's length keep the caller's values, which is how optional trailing
// numbers get their defaults.
void ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t count, LoadContext& ctx) {
  if (!j.is_array() || j.size() < minCount || j.size() > count)
    ctx.Fail(minCount == count ? "expected a list of " + std::to_string(count) + " numbers"
                               : "expected a list of " + std::to_string(minCount) + " to " +
                                     std::to_string(count) + " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("expected a list of numbers");
    out[i] = ReadFloat(j[i], ctx);
  }
}

float ReadFloat(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  const double d = j.get<double>();
  // Written as a negated comparison so that NaN fails too; 1e39 is a valid double but is rejected
  // here before the narrowing cast.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.Fail("number out of range");
  return static_cast<float>(d);
}

void CheckRange(float v, const NumberRange& range, LoadContext& ctx) {
  // With aboveMin the lower bound is exclusive: for min 0, a value of 0 fails. NaN fails as well.
  if (v >= range.min && v <= range.max && !(range.aboveMin && v == range.min)) return;
  std::ostringstream text;
  text << v << " is out of range (" << (range.aboveMin ? "above " : "") << range.min << " to " << range.max << ")";
  ctx.Fail(text.str());
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    auto text = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int used = 0;
    bool ok = text.size() == 7 || text.size() == 9;
    // sscanf's %2x would also take spaces, signs or a 0x prefix, so every character after '#' is
    // checked first.
    ok = ok && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (ok && text.size() == 7) ok = std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3;
    if (ok && text.size() == 9) ok = std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4;
    if (!ok) ctx.Fail("expected a colour like \"#RRGGBB\" or [r, g, b, a]");
    // "#FF8000" gives 255, 128, 0 and the default alpha 255, so about (1, 0.5, 0, 1).
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  // Alpha starts at 1 for three-number lists; [0.5, 2, 0] becomes (0.5, 1, 0, 1) after clamping.
  float f[4] = {v.r, v.g, v.b, 1};
  ReadFloats(j, f, 3, 4, ctx);
  v = {Clamp01(f[0]), Clamp01(f[1]), Clamp01(f[2]), Clamp01(f[3])};
}

const FieldOps<Component>* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodOps<Component>* ComponentType::FindMethod(std::string_view method) const {
  for (const auto& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

void Registry::Add(ComponentType type) {
  // Heap allocation keeps the address stable while types_ grows, since both maps and created
  // components hold raw pointers to it. A replaced entry stays in types_, so those pointers remain
  // valid.
  auto owned = std::make_unique<ComponentType>(std::move(type));
  byName_[owned->name] = owned.get();
  byType_.insert_or_assign(owned->type, owned.get());
  types_.push_back(std::move(owned));
}

const ComponentType* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::Create(const ComponentType& type) const {
  auto component = type.create();
  // Keeps the address of type, which must therefore outlive the component.
  component->type_ = &type;
  return component;
}

void Registry::CopyFields(const Component& from, Component& to, const HandleRemap& map) {
  const ComponentType* type = from.type();
  // Types are compared by address, and a mismatch or an unregistered source copies nothing,
  // without an error.
  if (!type || to.type() != type) return;
  for (const auto& f : type->fields) f.copy(from, to);
  // Remapping follows copying because it rewrites the handles just placed in to; copying later
  // would restore the source's references.
  for (const auto& f : type->fields) f.remap(to, map);
}

}  // namespace rollmaze
