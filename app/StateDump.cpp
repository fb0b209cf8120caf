/*
 * Builds a JSON snapshot of the running game and writes it as text. StateDump visits the game's
 * objects and has Object describe each one, with floats passing through Num so that they read
 * short and exact; StateDumpText lays the result out with one object per line, and WriteStateDump
 * saves that text. Keys keep their insertion order because the ordered JSON type is used, which
 * helps when dumps are compared line by line.
 */
#include "app/StateDump.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "app/DecimalText.h"
#include "platform/Collider2D.h"
#include "platform/EchoText.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"

namespace rollmaze {
namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as it, so 0.1f is written 0.1, not
// 0.10000000149011612. Negative zero is written 0; non-finite values become null.
Json Num(float v) {
  if (!std::isfinite(v)) return nullptr;
  if (v == 0) return 0.0;
  return ParseDecimal(ShortestDecimal(v)).value_or(0.0);
}

Json Array(std::initializer_list<float> values) {
  Json a = Json::array();
  for (float v : values) a.push_back(Num(v));
  return a;
}
Json Array(Vec2 v) { return Array({v.x, v.y}); }
Json Array(Vec3 v) { return Array({v.x, v.y, v.z}); }

Json Collider(const Collider2D& c) {
  Json j;
  // Another collider type gets no shape key but still has the shared fields below.
  if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
    j["shape"] = "box";
    j["size"] = Array(box->size());
  } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
    j["shape"] = "circle";
    j["radius"] = Num(circle->radius());
  }
  j["offset"] = Array(c.offset());
  j["trigger"] = c.isTrigger();
  j["enabled"] = c.enabled();
  Bounds2D b = c.WorldBounds();
  j["bounds"] = Array({b.minX, b.minY, b.maxX, b.maxY});
  return j;
}

Json Object(SceneObject& o) {
  Json j;
  j["path"] = o.path();
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  j["position"] = Array(o.position());
  j["rotation"] = Array(o.rotation());
  j["scale"] = Array(o.localScale());
  Json components = Json::array();
  for (const auto& c : o.components())
    if (!c->typeName().empty()) components.push_back(std::string(c->typeName()));
  // Written even when empty, unlike the colliders, which are left out when there are none.
  j["components"] = components;
  if (auto* label = o.GetComponent<TextLabel>()) j["text"] = label->text;
  auto* element = o.GetComponent<UiElement>();
  // A SpriteRenderer wins over a UI image when an object has both, as there is one sprite key.
  if (auto* sprite = o.GetComponent<SpriteRenderer>())
    j["sprite"] = sprite->sprite.name;
  else if (element && !element->image.empty())
    j["sprite"] = element->image.name;
  if (element) {
    ScreenRect r = element->GetScreenRect();
    j["screenRect"] = Array({r.x, r.y, r.w, r.h});
  }
  // Gathered by walking the components, since GetComponent would give just one and an object may
  // hold several colliders.
  Json colliders = Json::array();
  for (const auto& c : o.components())
    if (auto* collider = dynamic_cast<const Collider2D*>(c.get())) colliders.push_back(Collider(*collider));
  if (!colliders.empty()) j["colliders"] = colliders;
  if (auto* body = o.GetComponent<PhysicsBody2D>()) j["velocity"] = Array(body->velocity());
  return j;
}

}  // namespace

nlohmann::ordered_json StateDump(Game& game) {
  Json dump;
  dump["frame"] = game.frameCount();
  dump["scene"] = game.sceneName();
  dump["timeScale"] = Num(game.timeScale());
  Json objects = Json::array();
  game.ForEachObject([&](SceneObject& o) { objects.push_back(Object(o)); });
  dump["objects"] = std::move(objects);
  return dump;
}

std::string StateDumpText(Game& game) {
  // One object a line keeps dumps short and easy to compare; replacement characters keep a label
  // holding broken UTF-8 from failing the whole dump.
  auto compact = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
  Json dump = StateDump(game);
  std::string text = "{\n";
  // Objects are skipped here and written last, so every line from this loop can end in a comma.
  for (const auto& [key, value] : dump.items()) {
    if (key == "objects") continue;
    text += "  " + compact(key) + ": " + compact(value) + ",\n";
  }
  text += "  \"objects\": [";
  const Json& objects = dump["objects"];
  for (size_t i = 0; i < objects.size(); ++i) text += (i ? ",\n    " : "\n    ") + compact(objects[i]);
  // With no objects the bracket closes on the same line; otherwise it goes on a line of its own.
  text += objects.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

void WriteStateDump(Game& game, const std::filesystem::path& file) {
  std::string text = StateDumpText(game);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer before the stream is tested, so a write that fails late, as on a
  // full disk, is still reported.
  out.close();
  if (!out) throw std::runtime_error(EchoText(file.string(), 300) + ": cannot write the state dump");
}

}  // namespace rollmaze
