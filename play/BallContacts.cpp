#include "play/BallContacts.h"

#include <string>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "play/StoreKeys.h"
#include "screens/UI.h"

namespace rollmaze {

bool HasTag(const Collider2D& other, std::string_view tag) { return other.object().tag() == tag; }

void ReachFinish(Component& host, int32_t ratingThreshold) {
  PreferenceStore& prefs = host.game().prefs();
  host.game().app().Log(std::to_string(prefs.GetInt(StoreKeys::kRatePanel, 0)));
  UI* ui = UI::ui_Intance.get();
  if (!ui) return;
  if (prefs.GetInt(StoreKeys::kRatePanel, 0) == ratingThreshold &&
      prefs.GetInt(StoreKeys::kRate, 0) != StoreKeys::kRated) {
    ui->RatePanelOn();
  } else {
    host.StartRoutine(ui->Win());
  }
}

void HitEnemy(Component& host) {
  host.game().app().Log("Fail");
  if (UI* ui = UI::ui_Intance.get()) host.StartRoutine(ui->Fail());
}

}  // namespace rollmaze
