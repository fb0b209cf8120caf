#include "ads/AdsComponents.h"

#include "platform/Registry.h"

namespace rollmaze {

void RegisterAdsComponents() {}

}  // namespace rollmaze
