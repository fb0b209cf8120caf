#pragma once
// Application services the game calls: links, network, log lines, random numbers.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rollmaze {

class AppServices {
 public:
  virtual ~AppServices() = default;
  // Opens an external link. Implementations open only https addresses and report others on stderr.
  virtual void OpenURL(const std::string& url) = 0;
  virtual bool networkReachable() const = 0;
  // One log line of the game ("Fail", "Open", a number). Newlines inside are replaced by spaces.
  virtual void Log(std::string_view line) = 0;
  // A short vibration of the device, where it has one the program may use (a phone's browser).
  virtual void Vibrate(int milliseconds) { (void)milliseconds; }
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t RandomInt(int32_t minInclusive, int32_t maxExclusive);
  void Seed(uint64_t seed) { random_.seed(seed); }

 private:
  std::mt19937_64 random_{0x5eed};
};

// Log lines to stdout, links reported on stderr (a window backend opens them instead), fixed reachability.
class StdAppServices : public AppServices {
 public:
  void OpenURL(const std::string& url) override;
  bool networkReachable() const override { return reachable_; }
  void SetNetworkReachable(bool reachable) { reachable_ = reachable; }
  void Log(std::string_view line) override;

 private:
  bool reachable_ = true;
};

// Keeps everything in memory, for tests.
class RecordingAppServices : public AppServices {
 public:
  void OpenURL(const std::string& url) override { urls.push_back(url); }
  bool networkReachable() const override { return reachable; }
  void Log(std::string_view line) override { logs.emplace_back(line); }
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }

  std::vector<std::string> urls;
  std::vector<std::string> logs;
  std::vector<int> vibrations;
  bool reachable = true;
};

// The line as it goes out: one line, no newlines inside.
std::string SanitizeLogLine(std::string_view line);

}  // namespace rollmaze
