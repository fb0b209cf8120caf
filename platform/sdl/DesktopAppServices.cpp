/*
 * Opens links, reports network reachability and writes log lines for the desktop program. Text
 * bound for either output stream passes through SanitizeLogLine, while the opener receives the
 * address unchanged. Reachability is answered from the fixed value if there is one, otherwise from
 * a cached probe.
 */
#include "platform/sdl/DesktopAppServices.h"

#include <SDL.h>

#include <cctype>
#include <iostream>

namespace rollmaze {
namespace {

constexpr uint64_t kRecheckMs = 2000;

bool IsHttps(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  // Refuses a bare scheme and keeps the loop below within the string.
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  // Control characters have no place in an address handed to the system's opener.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

DesktopAppServices::DesktopAppServices(bool headless, std::optional<bool> network)
    : headless_(headless), network_(network) {}

void DesktopAppServices::OpenURL(const std::string& url) {
  std::string shown = SanitizeLogLine(url);
  if (!IsHttps(url)) {
    std::cerr << "link not opened (only https addresses open): " << shown << "\n";
    return;
  }
  if (headless_) {
    std::cerr << "open link: " << shown << "\n";
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "cannot open link " << shown << ": " << SDL_GetError() << "\n";
}

bool DesktopAppServices::networkReachable() const {
  if (network_) return *network_;
  uint64_t now = SDL_GetTicks64();
  // The first call probes at once; later ones reuse the answer until it is 2000 ms old.
  if (!detected_ || now - detectedAt_ >= kRecheckMs) {
    detected_ = HasNetworkInterface();
    detectedAt_ = now;
  }
  return *detected_;
}

void DesktopAppServices::Log(std::string_view line) { std::cout << SanitizeLogLine(line) << "\n" << std::flush; }

}  // namespace rollmaze
