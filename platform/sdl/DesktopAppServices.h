#pragma once
// DesktopAppServices: the application services of the desktop program. Log lines go to stdout
// and nothing else does; in a browser vibrations reach the phone. Links open in the system's browser through SDL, https addresses only;
// in headless runs a link is reported on stderr instead of opened. Network reachability comes
// from the machine's interfaces unless the command line fixed it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AppServices.h"

namespace rollmaze {

// Vibrates for `milliseconds` where the browser can; a desktop has nothing to vibrate.
void VibrateDevice(int milliseconds);

class DesktopAppServices final : public AppServices {
 public:
  // `network`: the reachability to report; nullopt detects it.
  DesktopAppServices(bool headless, std::optional<bool> network);

  // Any other address than https is refused with a line on stderr.
  void OpenURL(const std::string& url) override;
  bool networkReachable() const override;
  void Log(std::string_view line) override;
  void Vibrate(int milliseconds) override { VibrateDevice(milliseconds); }

 private:
  bool headless_;
  std::optional<bool> network_;
  // Asking the interfaces every frame would be wasteful; the answer is kept for a moment.
  mutable std::optional<bool> detected_;
  mutable uint64_t detectedAt_ = 0;
};

// True when an interface that is up and not a loopback has an IPv4 or IPv6 address; in a browser,
// when the browser says it is online.
bool HasNetworkInterface();


}  // namespace rollmaze
