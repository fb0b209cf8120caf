/*
 * Gathers the registration functions of the platform and the game folders into one call, made once
 * per process.
 */
#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "enemies/EnemiesComponents.h"
#include "menus/MenusComponents.h"
#include "obstacles/holes/HolesComponents.h"
#include "obstacles/portals/PortalsComponents.h"
#include "obstacles/doors/Doors.h"
#include "obstacles/gates/Gates.h"
#include "obstacles/movers/MoversComponents.h"
#include "paths/PathsComponents.h"
#include "platform/Registry.h"
#include "play/PlayComponents.h"
#include "screens/ScreensComponents.h"

namespace rollmaze {

void RegisterGameComponents() {
  // The initialiser of a local static runs once, even with concurrent callers; later calls skip
  // the list. The lambda returns true merely to give the static a value.
  static const bool registered = [] {
    RegisterPlatformComponents();
    RegisterPlayComponents();
    RegisterScreensComponents();
    RegisterMenusComponents();
    RegisterEnemiesComponents();
    RegisterPathsComponents();
    RegisterDoorComponents();
    RegisterGateComponents();
    RegisterMoversComponents();
    RegisterAdsComponents();
    RegisterHolesComponents();
    RegisterPortalsComponents();
    return true;
  }();
  (void)registered;
}

}  // namespace rollmaze
