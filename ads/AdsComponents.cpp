/*
 * Makes the two ad components creatable by the scene loader under their registered names.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsNetwork.h"
#include "ads/UserPreferences.h"
#include "platform/Registry.h"

namespace rollmaze {

void RegisterAdsComponents() {
  Registry::Global().Register<UserPreferences>("UserPreferences");
  Registry::Global().Register<AdsNetwork>("AdsNetwork");
}

}  // namespace rollmaze
