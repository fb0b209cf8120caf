/*
 * Replays a parsed script against a running game in two halves around each frame. BeforeFrame
 * picks the lines that name the frame and turns them into input. AfterFrame walks the same range
 * again for what needs the finished frame. The range and a tap's pending release carry over
 * between calls, so the two must alternate, with frame numbers rising.
 */
#include "app/ScriptRunner.h"

#include "app/StateDump.h"
#include "app/UsageError.h"
#include "platform/Camera.h"
#include "platform/DesktopAds.h"
#include "platform/EchoText.h"
#include "platform/Game.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "platform/sdl/GameKeys.h"

namespace rollmaze {
namespace {

// The walk visits the remaining objects after a match, so `found` is tested to keep the first of
// several with the same name.
SceneObject* FirstActiveNamed(Game& game, const std::string& name) {
  SceneObject* found = nullptr;
  game.ForEachObject([&](SceneObject& o) {
    if (!found && o.activeInHierarchy() && o.name() == name) found = &o;
  });
  return found;
}

}  // namespace

// The component order matters: an object with both a UI element and a label is tapped at its
// rectangle's centre. For x = 100 and w = 40 that is 120.
std::optional<Vec2> TapPoint(Game& game, const SceneObject& object) {
  if (auto* element = object.GetComponent<UiElement>()) {
    ScreenRect r = element->GetScreenRect();
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
  }
  if (object.GetComponent<TextLabel>()) return CanvasPointOnScreen(object, object.position().xy(), game.screenSize());
  if (Camera* camera = game.mainCamera()) return camera->WorldToScreenPoint(object.position()).xy();
  return std::nullopt;
}

ScriptRunner::ScriptRunner(InputScript script, Screenshot screenshot)
    : script_(std::move(script)), screenshot_(std::move(screenshot)) {}

void ScriptRunner::BeforeFrame(Game& game, DesktopAds& ads, uint64_t frame) {
  TouchInput& input = game.input();
  // As in the window: the back key closes a covering ad before it reaches the game.
  auto back = [&] {
    if (ads.interstitialShowing())
      ads.CloseShownAd();
    else
      input.PressBack();
  };
  // Runs before this frame's lines, so a tap following on the next frame begins after the last one
  // has ended.
  if (tapEnd_ && tapEnd_->first == frame) input.SetTouch(tapEnd_->second, TouchPhase::Ended);
  if (tapEnd_ && tapEnd_->first <= frame) tapEnd_.reset();
  // Resumes where the last frame's lines stopped, which works because the lines are sorted by
  // frame. With lines at frames 0, 0 and 3, frame 0 gets [0, 2), frame 1 the empty [2, 2) and
  // frame 3 gets [2, 3).
  begin_ = end_;
  while (begin_ < script_.lines.size() && script_.lines[begin_].frame < frame) ++begin_;
  end_ = begin_;
  while (end_ < script_.lines.size() && script_.lines[end_].frame == frame) ++end_;
  for (size_t i = begin_; i < end_; ++i) {
    const ScriptLine& line = script_.lines[i];
    switch (line.command) {
      case ScriptCommand::Touch:
        input.SetTouch(line.finger, line.point, line.phase);
        break;
      case ScriptCommand::TouchWorld: {
        Camera* camera = game.mainCamera();
        if (!camera)
          throw UsageError(script_.Where(line) + "touchw: scene '" + game.sceneName() +
                           "' has no main camera at frame " + std::to_string(frame));
        // World points lie on the plane z = 0 and are converted with the camera as it stands
        // before the frame runs.
        input.SetTouch(line.finger, camera->WorldToScreenPoint({line.point.x, line.point.y, 0}).xy(), line.phase);
        break;
      }
      case ScriptCommand::Tap: {
        SceneObject* object = FirstActiveNamed(game, line.argument);
        if (!object)
          throw UsageError(script_.Where(line) + "tap: no object named '" + EchoText(line.argument) +
                           "' is active in scene '" + game.sceneName() + "' at frame " + std::to_string(frame));
        std::optional<Vec2> point = TapPoint(game, *object);
        if (!point)
          throw UsageError(script_.Where(line) + "tap: '" + EchoText(object->path()) +
                           "' is a world object and the scene has no main camera to show it");
        input.SetTouch(*point, TouchPhase::Began);
        // A tap at frame 10 is released at frame 11 on the same screen point, even if the object
        // has moved by then.
        tapEnd_ = {frame + 1, *point};
        break;
      }
      case ScriptCommand::Back:
        back();
        break;
      case ScriptCommand::AdClose:
        ads.CloseShownAd();
        break;
      case ScriptCommand::Key:
        // Back keys act on the press alone; their release is dropped and neither reaches ApplyKey.
        if (!IsBackKey(line.code))
          ApplyKey(game, line.code, line.down);
        else if (line.down)
          back();
        break;
      case ScriptCommand::PadButton:
        if (!IsBackButton(line.code))
          ApplyPadButton(game, line.code, line.down);
        else if (line.down)
          back();
        break;
      case ScriptCommand::PadAxis:
        ApplyPadAxis(game, line.code, line.value);
        break;
      case ScriptCommand::Focus:
        // Gaining focus needs no action here.
        if (!line.down) game.keys().LoseFocus();
        break;
      // Left to AfterFrame, since this frame has not been run or drawn yet.
      case ScriptCommand::Screenshot:
      case ScriptCommand::State:
      case ScriptCommand::Quit:
        break;
    }
  }
}

// A quit only sets the flag, so screenshots and dumps listed after it for the same frame are still
// taken.
void ScriptRunner::AfterFrame(Game& game) {
  for (size_t i = begin_; i < end_; ++i) {
    const ScriptLine& line = script_.lines[i];
    if (line.command == ScriptCommand::Screenshot) screenshot_(line.argument);
    if (line.command == ScriptCommand::State) WriteStateDump(game, line.argument);
    if (line.command == ScriptCommand::Quit) quit_ = true;
  }
}

// Counts by frame number, not by how far the replay got: for lines at 5, 8 and 8, asking from 8
// gives 2.
size_t ScriptRunner::LinesFrom(uint64_t frame) const {
  size_t count = 0;
  for (const ScriptLine& line : script_.lines) count += line.frame >= frame;
  return count;
}

}  // namespace rollmaze
