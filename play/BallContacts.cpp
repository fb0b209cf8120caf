/*
 * Settles what a ball's contact with the finish or an enemy leads to. Both reactions ask Decides
 * first, so a contact the live UI turns down halts nothing, logs nothing and starts no routine. An
 * accepted one stops the ball, then hands over to the UI for the rating prompt, the win routine or
 * the fail routine.
 */
#include "play/BallContacts.h"

#include <string>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "play/BallFeedback.h"
#include "play/StoreKeys.h"
#include "screens/UI.h"

namespace rollmaze {

namespace {

// Without a live UI there is nothing to decide and every contact counts, as it always did.
bool Decides(UI::Outcome outcome) {
  UI* ui = UI::ui_Intance.get();
  return !ui || ui->Decide(outcome);
}

void Halt(SceneObject* ball) {
  if (PhysicsBody2D* body = ball ? ball->GetComponent<PhysicsBody2D>() : nullptr) body->Halt();
}

}  // namespace

bool HasTag(const Collider2D& other, std::string_view tag) { return other.object().tag() == tag; }

void ReachFinish(Component& host, SceneObject* ball, int32_t ratingThreshold) {
  if (!Decides(UI::Outcome::Won)) return;
  Halt(ball);
  PreferenceStore& prefs = host.game().prefs();
  host.game().app().Log(std::to_string(prefs.GetInt(StoreKeys::kRatePanel, 0)));
  UI* ui = UI::ui_Intance.get();
  if (!ui) return;
  // The count must equal the threshold exactly: with a threshold of 3, a stored 2 or 4 goes to the
  // win routine. The prompt replaces that routine here.
  if (prefs.GetInt(StoreKeys::kRatePanel, 0) == ratingThreshold &&
      prefs.GetInt(StoreKeys::kRate, 0) != StoreKeys::kRated) {
    ui->RatePanelOn();
  } else {
    host.StartRoutine(ui->Win());
  }
}

void HitEnemy(Component& host, SceneObject* ball) {
  if (!Decides(UI::Outcome::Failed)) return;
  Halt(ball);
  if (BallFeedback* feedback = ball ? ball->GetComponent<BallFeedback>() : nullptr) feedback->Touched();
  host.game().app().Log("Fail");
  if (UI* ui = UI::ui_Intance.get()) host.StartRoutine(ui->Fail(UI::FailReason::Caught));
}

}  // namespace rollmaze
