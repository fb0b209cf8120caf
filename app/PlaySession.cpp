#include "app/PlaySession.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/ContentFolder.h"
#include "app/DemoBall.h"
#include "app/FrameLoop.h"
#include "app/GameComponents.h"
#include "app/ScriptRunner.h"
#include "app/StoreNotice.h"
#include "app/StateDump.h"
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
#include "play/StoreKeys.h"

namespace rollmaze {
namespace {

using Clock = std::chrono::steady_clock;
// Seconds per frame for a headless run that names no fixed step, so its simulated time does not
// depend on how fast the machine runs.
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

constexpr std::string_view kPlayScene = "GamePlay";

// A level played alone takes the player's mode, ball and switches, and keeps nothing it does: its
// stars and unlocks would land on whichever level of the set it stands in for.
std::unique_ptr<PreferenceStore> TrialStore(const std::filesystem::path& stored) {
  std::unique_ptr<PreferenceStore> trial = PreferenceStore::InMemory();
  std::error_code ec;
  if (!std::filesystem::exists(stored, ec)) return trial;
  std::unique_ptr<PreferenceStore> player = PreferenceStore::Open(stored);
  for (std::string_view key : {StoreKeys::kModeSelection, StoreKeys::kBallNumber, StoreKeys::kSound, StoreKeys::kMusic})
    if (player->HasKey(key)) trial->SetInt(key, player->GetInt(key, 0));
  return trial;
}

// The random device's 32 bits are shifted into the upper half and mixed over the clock ticks, so
// two runs started close together are unlikely to share a seed.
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

// Everything a run holds lives in the session, not on Run's stack: in a browser the frames run
// after that stack is gone.
class Session {
 public:
  explicit Session(const PlayOptions& o) : options_(o), headless_(o.headless) {}

  int Run() {
    std::filesystem::path content = ContentFolder(options_);
    if (!options_.script.empty())
      script_.emplace(LoadInputScript(options_.script), [this](const std::filesystem::path& file) { Screenshot(file); });
    RegisterGameComponents();
    RegisterDemoComponents();
    SceneLibrary library(content);
    std::string scene = options_.scene.empty() ? LaunchScene(library) : options_.scene;
    if (!options_.level.empty()) {
      if (!options_.scene.empty() && options_.scene != kPlayScene)
        throw UsageError("--level plays in \"" + std::string(kPlayScene) + "\"; it takes no other --scene");
      library.SetLevelOverride(options_.level);
      scene = kPlayScene;
    }

    prefs_ = options_.level.empty() ? PreferenceStore::Open(DataFolder(options_) / "prefs.sqlite3")
                                    : TrialStore(DataFolder(options_) / "prefs.sqlite3");
    std::string error;
    sdl_ = SdlSystem::Start(headless_, error);
    if (!sdl_) throw std::runtime_error(error + (headless_ ? "" : "; --headless runs without one"));
    display_ = headless_ ? SdlDisplay::OpenOffscreen(options_.width, options_.height, error)
                         : SdlDisplay::OpenWindow(options_.width, options_.height, "Rollmaze", error);
    if (!display_) throw std::runtime_error(error + (headless_ ? "" : "; --headless runs without a window"));
    display_->SetIcon(content / "sprites" / "ball_03.png");
    std::filesystem::path windowFile = DataFolder(options_) / "window.json";
    if (!headless_) RememberedWindow(windowFile);

    app_ = std::make_unique<DesktopAppServices>(headless_, options_.network);
    app_->Seed(options_.seed ? *options_.seed : ClockSeed());
    if (!headless_) {
      sound_ = SdlAudio::Open(content / "sounds", error);
      if (!sound_) std::cerr << "no sound device (" << error << "): playing silently\n";
    }
    ads_ = std::make_unique<DesktopAds>(DesktopAdsOptions{options_.adsFill, 1.0, headless_ ? &std::cerr : nullptr});
    installed_.emplace(*ads_);
    renderer_ = std::make_unique<SceneRenderer>(*display_, content);
    renderer_->SetAds(ads_.get());

    AudioOutput* audio = sound_ ? static_cast<AudioOutput*>(sound_.get()) : &silent_;
    game_ = std::make_unique<Game>(std::move(library), GameServices{prefs_.get(), app_.get(), audio});
    Game& game = *game_;
    game.SetPresenter(renderer_.get());
    game.SetInputCapture(ads_.get());
    game.SetDebugDraw(options_.debugDraw);
    game.SetScreenSize(display_->pixelSize());
    game.SetSafeInsets(options_.safeInsets);
    game.SetAfterFrame([this] { AfterFrame(); });
    try {
      game.LoadSceneNow(scene);
    } catch (const SceneError& e) {
      throw UsageError(e.what());
    }
    showNotice_ = !prefs_->persistent() && options_.level.empty();
    int status = int(ExitStatus::Ok);
    try {
      status = Loop();
    } catch (const std::exception&) {
      // The game's own faults only: a browser ends Loop's stack by a throw of its own.
      prefs_->FinishPending(kExitWaitMs);
      throw;
    }
    if (!headless_ && !SaveWindowPlacement(windowFile, display_->placement(), error)) std::cerr << error << "\n";
    // Progress that never reached the file is a failed run, even when the game ended well.
    if (prefs_->FinishPending(kExitWaitMs) > 0 && status == int(ExitStatus::Ok)) return int(ExitStatus::Failure);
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

  // Called by the game at the end of a frame. An exception from the script is kept as text rather
  // than thrown through the game, and Frame throws it again once RunFrame has returned; only the
  // first message is kept. Show comes last, so screenshots are taken before the picture is
  // presented.
  void AfterFrame() {
    try {
      if (script_) script_->AfterFrame(*game_);
    } catch (const std::exception& e) {
      if (!afterFrameError_) afterFrameError_ = e.what();
    }
    display_->Show();
  }

  // The window's input for this frame; false when the window was closed.
  bool WindowInput() {
    WindowFrameEvents e = events_->Poll(*game_);
    if (e.quit) return false;
    if (sound_ && e.focusLost) sound_->Pause();
    if (sound_ && e.focusGained) sound_->Resume();
    // DropPress stands first in the condition so that it runs even when back is pressed as well;
    // the other order would skip it and could leave the press in place for the game.
    if (ads_->interstitialShowing()) {
      // Tapping the ad, or the back key, closes it; that finger never reaches the game.
      if (touches_.DropPress() || e.back) ads_->CloseShownAd();
    } else if (e.back) {
      game_->input().PressBack();
    }
    touches_.ApplyNext(game_->input());
    return true;
  }

  // One frame; an exit status when the run is over.
  std::optional<int> Frame() {
    Game& game = *game_;
    if (options_.frames && framesRun_ >= *options_.frames) return Finish(game.nextFrame());
    uint64_t frame = game.nextFrame();
    if (!headless_ && !WindowInput()) return int(ExitStatus::Ok);
    game.SetScreenSize(display_->pixelSize());
    if (showNotice_) ShowStoreNotice(game);
    if (script_) script_->BeforeFrame(game, *ads_, frame);
    ads_->BeginFrame(game.unscaledTime());
    Clock::time_point now = Clock::now();
    double seconds = fixed_ ? *fixed_ : std::chrono::duration<double>(now - last_).count();
    last_ = now;
    game.RunFrame(float(seconds));
    ++framesRun_;
    if (afterFrameError_) throw std::runtime_error(*afterFrameError_);
    if (game.loadError()) return int(ExitStatus::Usage);  // the game has reported it
    // A level played alone ends where it is left for a menu.
    if (!options_.level.empty() && game.sceneName() != kPlayScene) return Finish(game.nextFrame());
    if (game.quitRequested()) {
      if (headless_) std::cerr << "application quit at frame " << frame << "\n";
      return int(ExitStatus::Ok);
    }
    if (script_ && script_->quitRequested()) return Finish(game.nextFrame());
    return std::nullopt;
  }

  int Loop() {
    fixed_ = options_.fixedDt;
    if (!fixed_ && headless_) fixed_ = kHeadlessFrame;
    events_.emplace(*display_, touches_);
    last_ = Clock::now();
    auto pace = [this] {
      if (!headless_ && (!display_->vsync() || !display_->visible()))
        std::this_thread::sleep_until(last_ + kWindowFrame);
    };
    return RunFrameLoop({[this] { return Frame(); }, pace, [this] { return StateDumpText(*game_); },
                         [this](float beta, float gamma) { game_->tilt().Set(beta, gamma); },
                         [this](SafeInsets insets) { game_->SetSafeInsets(insets); }});
  }

  // Reports script lines at or after firstNotRun on stderr. They are a warning only: the status
  // stays Ok.
  int Finish(uint64_t firstNotRun) {
    if (size_t left = script_ ? script_->LinesFrom(firstNotRun) : 0)
      std::cerr << "script: the run ended before frame " << firstNotRun << "; " << left << " line(s) did not run\n";
    return int(ExitStatus::Ok);
  }

  const PlayOptions options_;
  bool headless_;
  std::optional<ScriptRunner> script_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<SdlSystem> sdl_;  // outlives everything drawn with it
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<DesktopAppServices> app_;
  SilentAudio silent_;
  std::unique_ptr<SdlAudio> sound_;
  std::unique_ptr<DesktopAds> ads_;
  // Declared after ads_, so it is destroyed first and the services are uninstalled while that
  // object still exists.
  std::optional<AdInstallation> installed_;
  std::unique_ptr<SceneRenderer> renderer_;
  // Declared after the store, services, ads and renderer it points to, so it is destroyed before
  // them.
  std::unique_ptr<Game> game_;
  TouchQueue touches_;
  std::optional<WindowEvents> events_;
  std::optional<std::string> afterFrameError_;
  bool showNotice_ = false;  // the store has no file: say so on screen
  std::optional<double> fixed_;  // seconds of every frame, when fixed
  Clock::time_point last_;
  uint64_t framesRun_ = 0;
};

}  // namespace

int RunPlay(const PlayOptions& options) {
  // Held by no stack frame: in a browser Run never returns, its stack is thrown away (running the
  // destructors on it, with WebAssembly's exceptions), and the page's frames go on using the session.
  static std::unique_ptr<Session> session;
  session = std::make_unique<Session>(options);
  int status = 0;
  try {
    status = session->Run();
  } catch (const std::exception&) {
    session.reset();
    throw;
  }
  session.reset();
  return status;
}

}  // namespace rollmaze
