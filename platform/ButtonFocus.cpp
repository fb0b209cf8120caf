/*
 * Turns key presses into a focus that walks over the buttons on show. OnFrame first lets a new
 * touch drop the focus, then gathers the candidates, settles which one holds the focus, moves it,
 * lays the highlight over it and presses it last. Between frames the focus lives on as a handle
 * and a canvas point; the raw pointers in candidates_ are gathered afresh before each use. The
 * free functions measure between button centres, in canvas units with y up.
 */
#include "platform/ButtonFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Button.h"
#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/UiElement.h"

namespace rollmaze {
namespace {

Vec2 Centre(const Button& b) {
  ScreenRect r = b.GetComponent<UiElement>()->GetCanvasRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

bool Contains(const std::vector<Button*>& all, const Button* b) {
  return std::find(all.begin(), all.end(), b) != all.end();
}

struct Direction {
  GameKey key;
  Vec2 step;
};
constexpr Direction kDirections[] = {
    {GameKey::Up, {0, 1}}, {GameKey::Down, {0, -1}}, {GameKey::Left, {-1, 0}}, {GameKey::Right, {1, 0}}};

}  // namespace

void ButtonFocus::Describe(Binder<ButtonFocus>& b) {
  b.Field("highlight", &ButtonFocus::highlight).Field("first", &ButtonFocus::first).Field("margin", &ButtonFocus::margin);
}

Button* NearestToward(const std::vector<Button*>& candidates, Button* from, Vec2 direction) {
  Vec2 at = Centre(*from);
  Button* best = from;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Button* b : candidates) {
    Vec2 d = Centre(*b) - at;
    float along = d.x * direction.x + d.y * direction.y;
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Only what lies that way: ahead, and no more than twice as far aside as ahead.
    if (b == from || along <= 1 || across > 2 * along) continue;
    // Going right from (0, 0), a button at (100, 40) scores 100 + 2 * 40 = 180 and loses to one at
    // (150, 0) with 150; one at (100, 210) was already dropped, as 210 > 200. On a tie the earlier
    // candidate stays.
    float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = b;
  }
  return best;
}

Button* NearestTo(const std::vector<Button*>& candidates, Vec2 point) {
  Button* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Button* b : candidates) {
    Vec2 d = Centre(*b) - point;
    float distance = std::hypot(d.x, d.y);
    if (distance < bestDistance) bestDistance = distance, best = b;
  }
  return best;
}

void ButtonFocus::OnBegin() { ShowHighlight(nullptr); }

Button* ButtonFocus::Initial(const std::vector<Button*>& candidates) const {
  for (const auto& wanted : first)
    if (SceneObject* o = wanted.get())
      if (Button* b = o->GetComponent<Button>(); b && Contains(candidates, b)) return b;
  // Reading order: top row first, then left to right.
  auto before = [](Button* a, Button* b) {
    Vec2 p = Centre(*a), q = Centre(*b);
    // Centres within 1 canvas unit in height count as one row, so a tiny offset does not outrank
    // left to right.
    return std::fabs(p.y - q.y) > 1 ? p.y > q.y : p.x < q.x;
  };
  auto it = std::min_element(candidates.begin(), candidates.end(), before);
  return it == candidates.end() ? nullptr : *it;
}

void ButtonFocus::OnFrame() {
  if (game().input().touchCount() > 0 && game().input().GetTouch().phase == TouchPhase::Began) {
    // A touch hands the screen back to the finger: the next key starts from the first choice.
    engaged_ = false;
    focus_ = {};
    lastAt_.reset();
    ShowHighlight(nullptr);
  }
  const KeyInput& keys = game().keys();
  bool press = keys.pressed(GameKey::Press);
  const Direction* moved = nullptr;
  // The last match in table order wins: Up and Right in one frame move right.
  for (const Direction& d : kDirections)
    if (keys.pressed(d.key)) moved = &d;
  // Until a key is used there is nothing to show: the buttons are not looked for each frame.
  if (!engaged_ && !press && !moved) return;
  Button::Focusable(game(), candidates_);
  Button* current = focus_.get();
  if (current && !Contains(candidates_, current)) current = nullptr;
  if (!current) {
    // The first key only shows where the focus is.
    current = lastAt_ ? NearestTo(candidates_, *lastAt_) : Initial(candidates_);
    engaged_ = true;
    press = false;
    moved = nullptr;
  }
  if (current && moved) current = NearestToward(candidates_, current, moved->step);
  focus_ = Handle<Button>(current);
  // Kept when no button is on show, so the focus returns near its old place once there are buttons
  // again.
  if (current) lastAt_ = Centre(*current);
  ShowHighlight(engaged_ ? current : nullptr);
  // Comes last because the bound method may change the scene. After a move in the same frame, the
  // newly focused button is the one pressed.
  if (current && press) current->Press();
}

void ButtonFocus::ShowHighlight(const Button* button) {
  SceneObject* h = highlight.get();
  if (!h) return;
  h->SetActive(button != nullptr);
  UiElement* element = h->GetComponent<UiElement>();
  if (!button || !element) return;
  ScreenRect r = button->GetComponent<UiElement>()->GetCanvasRect();
  h->SetPosition({r.x + r.w / 2, r.y + r.h / 2, h->position().z});
  // With margin 14, a 100 by 40 button gets a 128 by 68 highlight.
  element->size = {r.w + 2 * margin, r.h + 2 * margin};
}

}  // namespace rollmaze
