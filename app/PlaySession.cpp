#include "app/PlaySession.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/ContentFolder.h"
#include "app/DemoBall.h"
#include "app/GameComponents.h"
#include "app/ScriptRunner.h"
#include "app/StoreNotice.h"
#include "app/UsageError.h"
#include "platform/DesktopAds.h"
#include "platform/EchoText.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneError.h"
#include "platform/sdl/DesktopAppServices.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/WindowEvents.h"
#include "platform/sdl/WindowPlacement.h"

namespace rollmaze {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kHeadlessFrame = 1.0 / 60;
// Without vsync, or while minimised, a window is paced to this rate rather than spinning.
constexpr auto kWindowFrame = std::chrono::microseconds(16667);
// At the end, changes still pending wait this long for another process's lock.
constexpr int kExitWaitMs = 2000;

std::filesystem::path ContentFolder(const PlayOptions& o) {
  if (o.content.empty()) return DefaultContentFolder();
  std::error_code ec;
  if (!std::filesystem::is_directory(o.content, ec))
    throw UsageError("--content " + o.content.string() + ": no such folder");
  return o.content;
}

std::filesystem::path DataFolder(const PlayOptions& o) {
  if (!o.dataDir.empty()) return o.dataDir;
  std::filesystem::path dir = DefaultDataDir();
  if (dir.empty()) throw std::runtime_error("there is no per-user data folder here; give one with --data-dir DIR");
  return dir;
}

std::string LaunchScene(const SceneLibrary& library) {
  try {
    return library.LaunchScene();
  } catch (const SceneError& e) {
    throw UsageError(e.what());
  }
}

uint64_t ClockSeed() {
  return uint64_t(Clock::now().time_since_epoch().count()) ^ (uint64_t(std::random_device{}()) << 32);
}

// Uninstalls the ad services before they go away.
struct AdInstallation {
  explicit AdInstallation(DesktopAds& ads) { InstallAdServices(&ads, &ads); }
  ~AdInstallation() { InstallAdServices(nullptr, nullptr); }
  AdInstallation(const AdInstallation&) = delete;
  AdInstallation& operator=(const AdInstallation&) = delete;
};

class Session {
 public:
  explicit Session(const PlayOptions& o) : options_(o), headless_(o.headless) {}

  int Run() {
    std::filesystem::path content = ContentFolder(options_);
    std::optional<ScriptRunner> script;
    if (!options_.script.empty())
      script.emplace(LoadInputScript(options_.script), [this](const std::filesystem::path& file) { Screenshot(file); });
    RegisterGameComponents();
    RegisterDemoComponents();
    SceneLibrary library(content);
    std::string scene = options_.scene.empty() ? LaunchScene(library) : options_.scene;

    auto prefs = PreferenceStore::Open(DataFolder(options_) / "prefs.sqlite3");
    std::string error;
    sdl_ = SdlSystem::Start(headless_, error);
    if (!sdl_) throw std::runtime_error(error + (headless_ ? "" : "; --headless runs without one"));
    display_ = headless_ ? SdlDisplay::OpenOffscreen(options_.width, options_.height, error)
                         : SdlDisplay::OpenWindow(options_.width, options_.height, "Rollmaze", error);
    if (!display_) throw std::runtime_error(error + (headless_ ? "" : "; --headless runs without a window"));
    display_->SetIcon(content / "sprites" / "ball_03.png");
    std::filesystem::path windowFile = DataFolder(options_) / "window.json";
    if (!headless_) RememberedWindow(windowFile);

    DesktopAppServices app(headless_, options_.network);
    app.Seed(options_.seed ? *options_.seed : ClockSeed());
    SilentAudio silent;
    std::unique_ptr<SdlAudio> sound;
    if (!headless_) {
      sound = SdlAudio::Open(content / "sounds", error);
      if (!sound) std::cerr << "no sound device (" << error << "): playing silently\n";
    }
    DesktopAds ads({options_.adsFill, 1.0, headless_ ? &std::cerr : nullptr});
    AdInstallation installed(ads);
    SceneRenderer renderer(*display_, content);
    renderer.SetAds(&ads);

    Game game(std::move(library), {prefs.get(), &app, sound ? static_cast<AudioOutput*>(sound.get()) : &silent});
    game.SetPresenter(&renderer);
    game.SetInputCapture(&ads);
    game.SetDebugDraw(options_.debugDraw);
    game.SetScreenSize(display_->pixelSize());
    game.SetAfterFrame([&] { AfterFrame(game, script); });
    try {
      game.LoadSceneNow(scene);
    } catch (const SceneError& e) {
      throw UsageError(e.what());
    }
    showNotice_ = !prefs->persistent();
    int status = int(ExitStatus::Ok);
    try {
      status = Loop(game, ads, sound.get(), script);
    } catch (...) {
      prefs->FinishPending(kExitWaitMs);
      throw;
    }
    if (!headless_ && !SaveWindowPlacement(windowFile, display_->placement(), error)) std::cerr << error << "\n";
    // Progress that never reached the file is a failed run, even when the game ended well.
    if (prefs->FinishPending(kExitWaitMs) > 0 && status == int(ExitStatus::Ok)) return int(ExitStatus::Failure);
    return status;
  }

 private:
  // The window where the last run left it, unless --size says otherwise.
  void RememberedWindow(const std::filesystem::path& file) {
    std::optional<WindowPlacement> remembered = LoadWindowPlacement(file, std::cerr);
    if (!remembered) return;
    if (options_.sizeGiven) {
      remembered->width = options_.width;
      remembered->height = options_.height;
    }
    if (!display_->Place(*remembered))
      std::cerr << file.string() << ": the remembered window size fits no display; using " << options_.width << "x"
                << options_.height << "\n";
  }

  void Screenshot(const std::filesystem::path& file) {
    std::string error;
    if (!display_->SavePng(file, error)) throw std::runtime_error(EchoText(file.string(), 300) + ": " + error);
  }

  void AfterFrame(Game& game, std::optional<ScriptRunner>& script) {
    try {
      if (script) script->AfterFrame(game);
    } catch (const std::exception& e) {
      if (!afterFrameError_) afterFrameError_ = e.what();
    }
    display_->Show();
  }

  // The window's input for this frame; false when the window was closed.
  bool WindowInput(Game& game, DesktopAds& ads, SdlAudio* sound, WindowEvents& events) {
    WindowFrameEvents e = events.Poll(game);
    if (e.quit) return false;
    if (sound && e.focusLost) sound->Pause();
    if (sound && e.focusGained) sound->Resume();
    if (ads.interstitialShowing()) {
      // Tapping the ad, or the back key, closes it; that finger never reaches the game.
      if (touches_.DropPress() || e.back) ads.CloseShownAd();
    } else if (e.back) {
      game.input().PressBack();
    }
    touches_.ApplyNext(game.input());
    return true;
  }

  int Loop(Game& game, DesktopAds& ads, SdlAudio* sound, std::optional<ScriptRunner>& script) {
    std::optional<double> fixed = options_.fixedDt;
    if (!fixed && headless_) fixed = kHeadlessFrame;
    WindowEvents events(*display_, touches_);
    Clock::time_point last = Clock::now();
    uint64_t framesRun = 0;
    while (!options_.frames || framesRun < *options_.frames) {
      uint64_t frame = game.nextFrame();
      if (!headless_ && !WindowInput(game, ads, sound, events)) return int(ExitStatus::Ok);
      game.SetScreenSize(display_->pixelSize());
      if (showNotice_) ShowStoreNotice(game);
      if (script) script->BeforeFrame(game, ads, frame);
      ads.BeginFrame(game.unscaledTime());
      Clock::time_point now = Clock::now();
      double seconds = fixed ? *fixed : std::chrono::duration<double>(now - last).count();
      last = now;
      game.RunFrame(float(seconds));
      ++framesRun;
      if (afterFrameError_) throw std::runtime_error(*afterFrameError_);
      if (game.loadError()) return int(ExitStatus::Usage);  // the game has reported it
      if (game.quitRequested()) {
        if (headless_) std::cerr << "application quit at frame " << frame << "\n";
        return int(ExitStatus::Ok);
      }
      if (script && script->quitRequested()) return Finish(script, game.nextFrame());
      if (!headless_ && (!display_->vsync() || !display_->visible()))
        std::this_thread::sleep_until(now + kWindowFrame);
    }
    return Finish(script, game.nextFrame());
  }

  int Finish(const std::optional<ScriptRunner>& script, uint64_t firstNotRun) {
    if (size_t left = script ? script->LinesFrom(firstNotRun) : 0)
      std::cerr << "script: the run ended before frame " << firstNotRun << "; " << left << " line(s) did not run\n";
    return int(ExitStatus::Ok);
  }

  const PlayOptions& options_;
  bool headless_;
  std::unique_ptr<SdlSystem> sdl_;  // outlives everything drawn with it
  std::unique_ptr<SdlDisplay> display_;
  TouchQueue touches_;
  std::optional<std::string> afterFrameError_;
  bool showNotice_ = false;  // the store has no file: say so on screen
};

}  // namespace

int RunPlay(const PlayOptions& options) { return Session(options).Run(); }

}  // namespace rollmaze
