#pragma once
// Game: owns the loaded scene and runs its frames. One per program; everything runs on its thread.
//
// A frame (RunFrame): input (buttons; the back key and focus loss press the buttons marked for
// them) -> fixed physics steps of 0.02 s scaled time, each followed by its overlap events ->
// pending OnBegins -> OnFrame in scene order -> due scheduled calls, then
// routine steps -> UI animations (unscaled time) -> debug draw and presenting -> end-of-frame
// destruction and scene change.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AppServices.h"
#include "platform/AudioOutput.h"
#include "platform/ContentLimits.h"
#include "platform/DebugLines.h"
#include "platform/DrawList.h"
#include "platform/KeyInput.h"
#include "platform/SafeInsets.h"
#include "platform/SceneLibrary.h"
#include "platform/SceneObject.h"
#include "platform/TiltInput.h"
#include "platform/TouchInput.h"

namespace rollmaze {

class Camera;
class PhysicsWorld2D;
class PreferenceStore;
class FrameScheduler;
class HandleRemap;
class UiAnimationSystem;

// The services a game runs with; every pointer must outlive the Game.
struct GameServices {
  PreferenceStore* prefs = nullptr;
  AppServices* app = nullptr;
  AudioOutput* audio = nullptr;
};

// Draws a finished frame (the window or off-screen backend).
class FramePresenter {
 public:
  virtual ~FramePresenter() = default;
  virtual void Present(Game& game) = 0;
};

// While it says so (a shown full-screen ad), touches reach neither buttons nor the game, no game
// time passes (physics, begins, frame hooks, routines and scheduled calls all wait; UI animations
// go on) and the music is muted. When it stops, the game goes on exactly where it was.
class InputCapture {
 public:
  virtual ~InputCapture() = default;
  virtual bool CapturesInput() const = 0;
};

class Game {
 public:
  // Null services are replaced by in-memory ones (an empty store, silent audio, stdout log).
  Game(SceneLibrary library, GameServices services);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- Scenes
  // Replaces the scene at once. Throws SceneError (and keeps the old scene) when the scene cannot
  // be read or built. For start-up and tests; game code uses LoadScene.
  void LoadSceneNow(std::string_view name);
  // Loads the scene at the end of the current frame. If it fails, the error is kept in loadError(),
  // reported on stderr and the game quits.
  void LoadScene(std::string name);
  void ReloadScene();
  const std::string& sceneName() const { return sceneName_; }
  const std::optional<std::string>& loadError() const { return loadError_; }
  // The invisible root above the scene's top-level objects.
  SceneObject& root() { return *root_; }
  const SceneObject& root() const { return *root_; }
  // The invisible, inactive holder of the scene's templates ("@Name" in scene files).
  SceneObject& templates() { return *templates_; }
  const SceneLibrary& library() const { return library_; }
  SceneLibrary& library() { return library_; }

  // The first object in scene order that is active in the hierarchy and has the tag, or nullptr.
  SceneObject* FindWithTag(std::string_view tag) const;
  // The object at a "/"-separated path from the root, or nullptr.
  SceneObject* Find(std::string_view path) const;
  // A new empty object, last child of `parent` (the root when null).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of `original` and everything below it as a new top-level object at a world position and
  // rotation. Fields are copied; references into the copied tree point at the copies. nullptr, and
  // one line on stderr per scene, when the copy would take the objects made by copies past
  // ContentLimits::kCopiedObjects.
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, Vec3 rotation);
  // Deactivates the object at the end of the frame and frees it with everything below it.
  // Destroying twice, or the root, is ignored.
  void Destroy(SceneObject& object);

  // --- Time
  // Runs one frame that advanced `unscaledSeconds` of real time (capped at 1/3 s).
  void RunFrame(float unscaledSeconds);
  float timeScale() const { return timeScale_; }
  // Negative values are taken as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }  // scaled seconds since the game started
  double unscaledTime() const { return unscaledTime_; }
  // Frames begun since the game started, counting the current one from 0.
  uint64_t frameCount() const { return frameCount_; }
  // The number of the next frame that has not started yet.
  uint64_t nextFrame() const { return inFrame_ ? frameCount_ + 1 : frameCount_; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Services
  PreferenceStore& prefs() { return *services_.prefs; }
  AppServices& app() { return *services_.app; }
  AudioOutput& audio() { return *services_.audio; }
  TouchInput& input() { return input_; }
  KeyInput& keys() { return keys_; }
  // The button a touch began on and has not yet ended on (the one a finger holds down); nullptr
  // when none, or once it is gone.
  Component* heldButton() const { return pressedButton_.get(); }
  TiltInput& tilt() { return tilt_; }
  DebugLines& debugLines() { return debugLines_; }
  PhysicsWorld2D& physics() { return *physics_; }
  UiAnimationSystem& uiAnimations() { return *uiAnimations_; }
  // The first enabled camera active in the hierarchy, or nullptr.
  Camera* mainCamera();
  // Screen size in pixels (the window's drawable size). Sizes below 1 are raised to 1.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size);
  // The screen's covered strips. Negative or non-finite values count as 0; each is at most a
  // quarter of the screen's height when read, whatever was set.
  SafeInsets safeInsets() const;
  void SetSafeInsets(SafeInsets insets) { safeInsets_ = insets; }
  void SetPresenter(FramePresenter* presenter) { presenter_ = presenter; }
  void SetInputCapture(const InputCapture* capture) { inputCapture_ = capture; }
  bool inputCaptured() const { return inputCapture_ && inputCapture_->CapturesInput(); }
  // The development view: OnDebugDraw runs every frame and debug lines are drawn.
  void SetDebugDraw(bool on) { debugDraw_ = on; }
  bool debugDraw() const { return debugDraw_; }
  // Called after every frame (the script runner takes screenshots and state dumps here).
  void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

  // --- For the platform's own parts
  FrameScheduler& scheduler() { return *scheduler_; }
  void MarkOrderDirty() { orderDirty_ = true; }
  void QueueBegin(Component& component);
  // The drawn components of the scene as they stand now (brought up to date when out of date).
  const DrawList& drawables();
  // Every object in scene order (depth first), starting below the root.
  void ForEachObject(const std::function<void(SceneObject&)>& visit);

 private:
  friend class SceneObject;
  void ProcessInput();
  void MuteWhileCovered(bool covered);
  void StepPhysics();
  void RunPendingBegins();
  void RunFrameHooks();
  void RunDebugDraw();
  void FinishFrame();
  void FreeDestroyed();
  void ReplaceScene(std::unique_ptr<SceneObject> root, std::unique_ptr<SceneObject> templates,
                    std::string name);
  void RebuildOrder();
  std::unique_ptr<SceneObject> CloneTree(const SceneObject& from, HandleRemap& map,
                                         std::vector<std::pair<const Component*, Component*>>& pairs);

  SceneLibrary library_;
  GameServices services_;
  std::unique_ptr<PreferenceStore> ownedPrefs_;
  std::unique_ptr<AppServices> ownedApp_;
  std::unique_ptr<AudioOutput> ownedAudio_;
  std::unique_ptr<PhysicsWorld2D> physics_;
  std::unique_ptr<FrameScheduler> scheduler_;
  std::unique_ptr<UiAnimationSystem> uiAnimations_;
  std::unique_ptr<SceneObject> root_;
  std::unique_ptr<SceneObject> templates_;
  std::string sceneName_;
  std::optional<std::string> pendingScene_;
  std::optional<std::string> loadError_;
  std::vector<Handle<SceneObject>> destroyQueue_;
  std::vector<Handle<Component>> pendingBegins_;
  std::vector<Component*> frameOrder_;
  DrawList drawables_;
  bool orderDirty_ = true;
  TouchInput input_;
  KeyInput keys_;
  TiltInput tilt_;
  DebugLines debugLines_;
  Handle<Camera> camera_;
  Handle<Component> pressedButton_;
  FramePresenter* presenter_ = nullptr;
  const InputCapture* inputCapture_ = nullptr;
  std::function<void()> afterFrame_;
  Vec2 screenSize_{540, 960};
  SafeInsets safeInsets_;
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double physicsAccumulator_ = 0;
  uint64_t frameCount_ = 0;
  size_t objectCount_ = 0;
  // objectCount_ that copies may not pass; a loaded scene sets it again from its own count.
  size_t copyCeiling_ = ContentLimits::kCopiedObjects;
  bool copyRefused_ = false;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool debugDraw_ = false;
  bool covered_ = false;  // a full-screen ad held the last frame
};

}  // namespace rollmaze
