// Network reachability on the desktop: an interface other than loopback is up with an address.

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/sdl/DesktopAppServices.h"

namespace rollmaze {

bool HasNetworkInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    int family = i->ifa_addr->sa_family;
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
}

}  // namespace rollmaze
