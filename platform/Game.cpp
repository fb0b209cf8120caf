/*
 * Runs the game: swaps whole scenes, creates, copies and destroys objects, and advances everything
 * one frame at a time. RunFrame sets the clocks and handles input, then steps physics, first
 * OnBegin calls, OnFrame hooks and scheduled work, and ends with drawing and FinishFrame.
 * Destruction and scene changes asked for during a frame wait in destroyQueue_ and pendingScene_
 * until FinishFrame, so component pointers stay usable while hooks run. Changes to the tree set
 * orderDirty_, and the flat frameOrder_ and drawables_ are rebuilt from the tree when next needed.
 */
#include "platform/Game.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/ContentLimits.h"
#include "platform/EchoText.h"
#include "platform/FrameScheduler.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneBuilder.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiAnimator.h"
#include "platform/UiElement.h"

namespace rollmaze {
namespace {

// A longer frame counts as a third of a second, so after a stall the game falls behind instead of
// running a long burst of physics steps.
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

// Parents come before their children, and the starting object itself is not visited. The loop uses
// an index and rereads the size because a visit may append children; it must not free the child it
// was given.
void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  for (size_t i = 0; i < object.children().size(); ++i) {
    SceneObject& child = *object.children()[i];
    visit(child);
    Visit(child, visit);
  }
}

// The object and everything below it.
size_t CountObjects(const SceneObject& object) {
  size_t count = 1;
  for (const auto& child : object.children()) count += CountObjects(*child);
  return count;
}

// Depth first in child order, so a parent's components come before its children's. An inactive
// child hides its whole subtree.
void CollectOrder(const SceneObject& object, std::vector<Component*>& out) {
  for (const auto& child : object.children()) {
    if (!child->activeInHierarchy()) continue;
    for (const auto& c : child->components())
      if (c->isActiveAndEnabled()) out.push_back(c.get());
    CollectOrder(*child, out);
  }
}

// Sorts the frame order's drawn components into the draw list; the casts run only on a rebuild.
void CollectDrawables(const std::vector<Component*>& order, DrawList& out) {
  out.world.clear();
  out.ui.clear();
  // Scene order carries over into both lists. A label's box is looked up on its own object and is
  // null if that has no UiElement.
  for (const Component* c : order) {
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c))
      out.world.push_back(sprite);
    else if (auto* element = dynamic_cast<const UiElement*>(c))
      out.ui.push_back({element, nullptr, nullptr});
    else if (auto* label = dynamic_cast<const TextLabel*>(c))
      out.ui.push_back({nullptr, label, label->object().GetComponent<UiElement>()});
  }
}

}  // namespace

// Services passed as null are replaced by ones the game owns, so later code uses prefs, app and
// audio without null checks.
Game::Game(SceneLibrary library, GameServices services)
    : library_(std::move(library)), services_(services) {
  if (!services_.prefs) {
    ownedPrefs_ = PreferenceStore::InMemory();
    services_.prefs = ownedPrefs_.get();
  }
  if (!services_.app) {
    ownedApp_ = std::make_unique<StdAppServices>();
    services_.app = ownedApp_.get();
  }
  if (!services_.audio) {
    ownedAudio_ = std::make_unique<SilentAudio>();
    services_.audio = ownedAudio_.get();
  }
  scheduler_ = std::make_unique<FrameScheduler>(*this);
  uiAnimations_ = std::make_unique<UiAnimationSystem>();
  physics_ = std::make_unique<PhysicsWorld2D>(*this);
  root_ = std::make_unique<SceneObject>(*this, "");
  root_->activeInHierarchy_ = true;
  // Searches, hooks and drawing walk root_ only, so whatever hangs under this second root stays
  // out of the frame.
  templates_ = std::make_unique<SceneObject>(*this, "@");
  templates_->activeSelf_ = false;
}

// The scene has to leave first, while the physics world it calls into still exists.
Game::~Game() {
  ReplaceScene(nullptr, nullptr, "");
  root_.reset();
  templates_.reset();
  scheduler_.reset();
  physics_.reset();
}

// Within a frame this turns into a deferred load. Otherwise the new scene is built completely
// before the old one is touched, so a SceneError reaches the caller with the old scene intact.
void Game::LoadSceneNow(std::string_view name) {
  if (inFrame_) return LoadScene(std::string(name));
  BuiltScene built = SceneBuilder::Build(*this, library_, library_.Read(name));
  ReplaceScene(std::move(built.root), std::move(built.templates), std::string(name));
}

// Only the name is kept: a second request before the end of the frame replaces the first.
void Game::LoadScene(std::string name) { pendingScene_ = std::move(name); }

void Game::ReloadScene() { LoadScene(sceneName_); }

// Takes ownership of both trees. A null root only tears the old scene down, as the destructor
// needs.
void Game::ReplaceScene(std::unique_ptr<SceneObject> root, std::unique_ptr<SceneObject> templates,
                        std::string name) {
  // The old scene leaves first: routines stop, colliders leave the world, then memory goes.
  if (root_) {
    physics_->SettleNewcomers();
    root_->activeInHierarchy_ = false;
    std::vector<Component*> none;
    for (auto& child : root_->children_) child->RefreshActive(none);
    // OnDestroy runs once the whole tree is switched off but before anything is freed. Inactive
    // objects are visited too.
    ForEachObject([](SceneObject& o) {
      for (auto& c : o.components_) c->OnDestroy();
    });
    Visit(*templates_, [](SceneObject& o) {
      for (auto& c : o.components_) c->OnDestroy();
    });
  }
  destroyQueue_.clear();
  pendingBegins_.clear();
  // These are raw pointers into the old tree; rebuilding the draw list from the empty order drops
  // its pointers as well.
  frameOrder_.clear();
  CollectDrawables(frameOrder_, drawables_);
  camera_.reset();
  pressedButton_.reset();
  root_.reset();
  templates_.reset();
  if (!root) return;
  root_ = std::move(root);
  templates_ = std::move(templates);
  sceneName_ = std::move(name);
  // Taken after the old tree is freed and with the new one already built, so the allowance for
  // copies comes on top of the scene's own objects.
  copyCeiling_ = objectCount_ + ContentLimits::kCopiedObjects;
  copyRefused_ = false;
  orderDirty_ = true;
  root_->activeInHierarchy_ = true;
  std::vector<Component*> created;
  for (auto& child : root_->children_) child->RefreshActive(created);
  // Every object is active before the first OnCreate runs. Handles are used because one OnCreate
  // may remove a component further down the list, which is then skipped.
  std::vector<Handle<Component>> live(created.begin(), created.end());
  for (auto& c : live)
    if (Component* component = c.get()) component->OnCreate();
}

// Returns the first match in depth-first order, or null. A tagged grandchild under the first child
// wins over a tagged second child; inactive subtrees are skipped.
SceneObject* Game::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  std::function<bool(const SceneObject&)> search = [&](const SceneObject& o) {
    for (const auto& child : o.children()) {
      if (!child->activeInHierarchy()) continue;
      if (child->tag() == tag) return (found = child.get()), true;
      if (search(*child)) return true;
    }
    return false;
  };
  search(*root_);
  return found;
}

SceneObject* Game::Find(std::string_view path) const { return path.empty() ? nullptr : root_->FindPath(path); }

SceneObject& Game::CreateObject(std::string name, SceneObject* parent) {
  SceneObject& at = parent ? *parent : *root_;
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  object.parent_ = &at;
  at.children_.push_back(std::move(owned));
  orderDirty_ = true;
  std::vector<Component*> created;
  object.RefreshActive(created);
  for (Component* c : created) c->OnCreate();
  return object;
}

SceneObject* Game::Instantiate(const SceneObject& original, Vec3 position, Vec3 rotation) {
  // The whole subtree is counted before anything is made. With a ceiling of 1000 and 995 objects
  // present, a tree of 5 is copied and a tree of 6 is refused.
  if (objectCount_ + CountObjects(original) > copyCeiling_) {
    if (!std::exchange(copyRefused_, true))
      std::cerr << "Instantiate: refused to copy '" << EchoText(original.path()) << "': copies may add at most "
                << ContentLimits::kCopiedObjects << " objects to the scene (further refusals are not reported)\n";
    return nullptr;
  }
  HandleRemap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto owned = CloneTree(original, map, pairs);
  // Fields are copied only when the full tree exists, so that a reference to any copied object,
  // even a later sibling, can be pointed at its copy.
  for (auto& [from, to] : pairs) Registry::CopyFields(*from, *to, map);
  SceneObject& copy = *owned;
  copy.parent_ = root_.get();
  root_->children_.push_back(std::move(owned));
  // Placed before activation, so OnCreate already sees the final position and rotation.
  copy.SetPosition(position);
  copy.SetRotation(rotation);
  orderDirty_ = true;
  std::vector<Component*> created;
  copy.RefreshActive(created);
  std::vector<Handle<Component>> live(created.begin(), created.end());
  for (auto& c : live)
    if (Component* component = c.get()) component->OnCreate();
  // Still valid if an OnCreate destroyed the copy, since Destroy only queues it.
  return &copy;
}

// Builds a detached tree whose components still have their default fields; `pairs` records what
// Instantiate must copy into them.
std::unique_ptr<SceneObject> Game::CloneTree(const SceneObject& from, HandleRemap& map,
                                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto copy = std::make_unique<SceneObject>(*this, from.name());
  copy->SetTag(from.tag());
  copy->SetLocalPosition(from.localPosition());
  copy->SetLocalRotation(from.localRotation());
  copy->SetLocalScale(from.localScale());
  map.Add(from, *copy);
  for (const auto& c : from.components()) {
    // Not being in the map either, such a component stays the target of any copied reference to
    // it.
    if (!c->type()) {
      std::cerr << "Instantiate: a component of '" << from.path() << "' is not registered and is not copied\n";
      continue;
    }
    auto made = Registry::Global().Create(*c->type());
    made->SetEnabled(c->enabled());
    map.Add(*c, *made);
    pairs.emplace_back(c.get(), made.get());
    copy->Attach(std::move(made));
  }
  for (const auto& child : from.children()) {
    auto childCopy = CloneTree(*child, map, pairs);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  // Set directly because the copy has no place in the scene yet; Instantiate's RefreshActive puts
  // it into effect.
  copy->activeSelf_ = from.activeSelf();
  return copy;
}

// Repeated calls and calls on the scene root do nothing. The memory goes in FreeDestroyed.
void Game::Destroy(SceneObject& object) {
  if (&object == root_.get() || object.destroyPending()) return;
  object.MarkDestroyPending();
  destroyQueue_.emplace_back(&object);
}

void Game::QueueBegin(Component& component) { pendingBegins_.emplace_back(&component); }

void Game::ForEachObject(const std::function<void(SceneObject&)>& visit) { Visit(*root_, visit); }

void Game::SetScreenSize(Vec2 size) { screenSize_ = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)}; }

// Each inset is held to a quarter of the height, so at least half the screen remains. At height
// 800, 300 becomes 200 and -5 becomes 0; NaN is caught first because clamp would let it through.
SafeInsets Game::safeInsets() const {
  const float most = screenSize_.y / 4;
  auto clamp = [most](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, most) : 0.0f; };
  return {clamp(safeInsets_.top), clamp(safeInsets_.bottom)};
}

// The cached camera serves until it is gone or disabled; then the first active one in scene order
// takes over, or null if there is none.
Camera* Game::mainCamera() {
  if (Camera* c = camera_.get(); c && c->isActiveAndEnabled()) return c;
  camera_.reset();
  ForEachObject([this](SceneObject& o) {
    if (camera_ || !o.activeInHierarchy()) return;
    if (Camera* c = o.GetComponent<Camera>(); c && c->isActiveAndEnabled()) camera_ = Handle<Camera>(c);
  });
  return camera_.get();
}

void Game::RunFrame(float unscaledSeconds) {
  inFrame_ = true;
  // Read once, so a cover that appears during this frame pauses the game from the next one.
  bool covered = inputCaptured();
  MuteWhileCovered(covered);
  unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrameSeconds);
  deltaTime_ = covered ? 0 : unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  debugLines_.Clear();
  ProcessInput();
  // Under a cover game time stands still, but UI animation, drawing and FinishFrame go on, so
  // queued destruction and scene loads still happen.
  if (!covered) {
    StepPhysics();
    RunPendingBegins();
    RunFrameHooks();
    scheduler_->RunDue();
  }
  uiAnimations_->Advance(unscaledDeltaTime_);
  RunDebugDraw();
  if (presenter_) presenter_->Present(*this);
  FinishFrame();
  // Cleared before the callback, so LoadSceneNow called from there loads at once. The callback
  // also still sees this frame's input.
  inFrame_ = false;
  if (afterFrame_) afterFrame_();
  input_.EndFrame();
  keys_.EndFrame();
  ++frameCount_;
}

void Game::ProcessInput() {
  if (inputCaptured()) {
    input_.Clear();
    keys_.ReleaseAll();
    // Forgotten, so a press begun before the cover cannot complete after it.
    pressedButton_.reset();
    return;
  }
  if (input_.backPressed()) Button::PressTopmostMarked(*this, &Button::backKey);
  if (keys_.focusLost()) Button::PressTopmostMarked(*this, &Button::focusLoss);
  if (input_.touchCount() == 0) return;
  Touch touch = input_.GetTouch();
  if (touch.phase == TouchPhase::Began) {
    // Only a Button is ever stored here, which the cast on release relies on.
    pressedButton_ = Handle<Component>(Button::TopmostAt(*this, touch.position));
  } else if (touch.phase == TouchPhase::Ended) {
    Handle<Component> pressed = std::exchange(pressedButton_, {});
    // A press counts only if the finger lifts over the button it went down on. The handle is
    // tested first because both sides may be null.
    if (pressed && Button::TopmostAt(*this, touch.position) == pressed.get())
      static_cast<Button*>(pressed.get())->Press();
  } else if (touch.phase == TouchPhase::Cancelled) {
    pressedButton_.reset();
  }
}

// The audio service is told only when the state changes, not every frame.
void Game::MuteWhileCovered(bool covered) {
  if (covered != covered_) audio().MuteMusic(covered);
  covered_ = covered;
}

void Game::StepPhysics() {
  // Time left over carries to the next frame: 0.05 s gives two steps of 0.02 s and leaves 0.01 s,
  // so another 0.05 s gives three.
  physicsAccumulator_ += deltaTime_;
  // A hair of slack so that frames of exactly 0.02 s step once each despite rounding.
  while (physicsAccumulator_ >= PhysicsWorld2D::kFixedStep - 1e-7) {
    physicsAccumulator_ -= PhysicsWorld2D::kFixedStep;
    physics_->Step(PhysicsWorld2D::kFixedStep);
  }
  // Ends from objects deactivated since the last step arrive even while paused (no steps run).
  physics_->DeliverOverlaps();
}

void Game::RunPendingBegins() {
  // Begins may activate more objects; those begin in this same phase.
  for (size_t i = 0; i < pendingBegins_.size(); ++i) {
    Component* c = pendingBegins_[i].get();
    // A component that is inactive now is dropped from the queue and must come through QueueBegin
    // again.
    if (!c || c->begun_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a component queued again by its own OnBegin does not begin twice.
    c->begun_ = true;
    c->OnBegin();
  }
  pendingBegins_.clear();
}

void Game::RebuildOrder() {
  frameOrder_.clear();
  CollectOrder(*root_, frameOrder_);
  CollectDrawables(frameOrder_, drawables_);
  orderDirty_ = false;
}

// Must not be called from OnFrame or OnDebugDraw: a rebuild would change frameOrder_ while their
// loops walk it.
const DrawList& Game::drawables() {
  if (orderDirty_) RebuildOrder();
  return drawables_;
}

void Game::RunFrameHooks() {
  // Objects created by a hook only mark the order dirty and join next frame. The flags are checked
  // again per component because an earlier hook may have switched it off.
  if (orderDirty_) RebuildOrder();
  // Objects are only freed at the end of the frame, so the pointers stay valid in this loop.
  for (Component* c : frameOrder_)
    if (c->activeAndEnabled_ && c->begun_) c->OnFrame();
}

void Game::RunDebugDraw() {
  if (!debugDraw_) return;
  if (orderDirty_) RebuildOrder();
  for (Component* c : frameOrder_)
    if (c->activeAndEnabled_) c->OnDebugDraw();
}

void Game::FinishFrame() {
  // Freed before the sync, so preferences written in OnDestroy are included.
  FreeDestroyed();
  services_.prefs->Sync();
  if (!pendingScene_) return;
  std::string name = std::move(*pendingScene_);
  // Cleared before building, so a LoadScene made by the new scene's OnCreate survives until the
  // next frame's end.
  pendingScene_.reset();
  try {
    BuiltScene built = SceneBuilder::Build(*this, library_, library_.Read(name));
    ReplaceScene(std::move(built.root), std::move(built.templates), name);
  } catch (const SceneError& e) {
    // A scene that cannot be built leaves the old one in place and asks the program to quit,
    // rather than throwing out of RunFrame.
    loadError_ = e.what();
    std::cerr << e.what() << "\n";
    quitRequested_ = true;
  }
}

void Game::FreeDestroyed() {
  // Leaving may destroy more (overlap end events), so drain until nothing is left.
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& handle : batch) {
      SceneObject* object = handle.get();
      // If a parent and its child were both destroyed, freeing the parent leaves the child's
      // handle empty.
      if (!object || !object->parent_) continue;
      std::vector<Component*> none;
      object->RefreshActive(none);
      Visit(*object, [](SceneObject& o) {
        for (auto& c : o.components_) c->OnDestroy();
      });
      // Visit leaves out the object itself, so its own components are told here, after those below
      // it.
      for (auto& c : object->components_) c->OnDestroy();
      auto& siblings = object->parent_->children_;
      // Looked up only now, because the OnDestroy calls may have changed the sibling list. Erasing
      // the entry frees the whole subtree.
      auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == object; });
      if (it != siblings.end()) siblings.erase(it);
      orderDirty_ = true;
    }
  }
}

}  // namespace rollmaze
