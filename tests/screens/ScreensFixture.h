/*
 * Gives screen tests a loaded UI component without a ball or a maze, built from one JSON scene.
 * SetUp only resets the shared state and registers the scenes, which leaves a test room to write
 * preferences or other state before it calls Start. Start loads the play scene and runs one frame;
 * the helpers that look up objects need that scene and so come after it. The preferences and log
 * lines that the other helpers read belong to the same TestGame.
 */
#pragma once
// A play scene holding only the level screens (UI with its panels, music and effects objects) and
// a host object for routines, with empty stand-ins for the scenes the panels lead to.

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ads/AdsNetwork.h"
#include "play/LevelManager.h"
#include "play/LevelSelection.h"
#include "play/StoreKeys.h"
#include "screens/UI.h"
#include "support/TestGame.h"

namespace rollmaze {


// The UI component finds everything by path, so renaming or moving an object means changing each
// path that leads to it. The pause panel is its own animated object, and "pausePanel" and "pause"
// name the same path; the win, fail and rate panels animate their Content child instead. Star1 to
// Star3 exist under both the win and the rate panel, and only the full path tells them apart.
constexpr const char* kScreens = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Backgrounds", "children": [
      {"name": "Bg0"}, {"name": "Bg1"}, {"name": "Bg2"}, {"name": "Bg3"},
      {"name": "Bg4"}, {"name": "Bg5"}, {"name": "Bg6"}]},
    {"name": "Pause"},
    {"name": "Restart"},
    {"name": "TimePanel", "active": false},
    {"name": "Score", "components": [{"type": "TextLabel", "text": "coins"}]},
    {"name": "PausePanel", "components": [{"type": "UiAnimator", "from": "Scale"}]},
    {"name": "WinPanel", "children": [
      {"name": "Content", "components": [{"type": "UiAnimator"}], "children": [
        {"name": "Coins", "components": [{"type": "TextLabel"}]},
        {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"}]}]},
    {"name": "FailPanel", "children": [
      {"name": "Content", "components": [{"type": "UiAnimator"}], "children": [
        {"name": "Reason", "components": [{"type": "TextLabel"}]}]}]},
    {"name": "RatePanel", "children": [
      {"name": "Content", "components": [{"type": "UiAnimator"}], "children": [
        {"name": "Star1", "components": [{"type": "UiAnimator", "from": "Scale"}]},
        {"name": "Star2", "components": [{"type": "UiAnimator", "from": "Scale"}]},
        {"name": "Star3", "components": [{"type": "UiAnimator", "from": "Scale"}]},
        {"name": "Star4", "components": [{"type": "UiAnimator", "from": "Scale"}]},
        {"name": "Star5", "components": [{"type": "UiAnimator", "from": "Scale"}]}]}]},
    {"name": "UI", "components": [{"type": "UI",
      "pausePanel": "Canvas/PausePanel", "winPanel": "Canvas/WinPanel",
      "failPanel": "Canvas/FailPanel", "pauseButton": "Canvas/Pause",
      "bgImages": ["Canvas/Backgrounds/Bg0", "Canvas/Backgrounds/Bg1", "Canvas/Backgrounds/Bg2",
                   "Canvas/Backgrounds/Bg3", "Canvas/Backgrounds/Bg4", "Canvas/Backgrounds/Bg5",
                   "Canvas/Backgrounds/Bg6"],
      "timePanel": "Canvas/TimePanel", "ratePanel": "Canvas/RatePanel",
      "retryButton": "Canvas/Restart", "gamePlaySound": "Music",
      "Score": "Canvas/Score", "onComScore": "Canvas/WinPanel/Content/Coins",
      "pause": "Canvas/PausePanel", "win": "Canvas/WinPanel/Content",
      "fail": "Canvas/FailPanel/Content", "rate": "Canvas/RatePanel/Content",
      "star1": "Canvas/RatePanel/Content/Star1", "star2": "Canvas/RatePanel/Content/Star2",
      "star3": "Canvas/RatePanel/Content/Star3", "star4": "Canvas/RatePanel/Content/Star4",
      "star5": "Canvas/RatePanel/Content/Star5",
      "FiveStars": ["Canvas/RatePanel/Content/Star1", "Canvas/RatePanel/Content/Star2",
                    "Canvas/RatePanel/Content/Star3", "Canvas/RatePanel/Content/Star4",
                    "Canvas/RatePanel/Content/Star5"],
      "audio": "Sfx", "failReason": "Canvas/FailPanel/Content/Reason",
      "winStars": ["Canvas/WinPanel/Content/Star1", "Canvas/WinPanel/Content/Star2",
                   "Canvas/WinPanel/Content/Star3"]}]}]},
  {"name": "Music", "active": false, "components": [{"type": "AudioSource"}]},
  {"name": "Sfx", "components": [{"type": "AudioSource"}]},
  {"name": "Host", "components": [{"type": "LevelManager"}]}]})";

// Enough for a scene change to succeed by name, so tests can follow a button without the real
// menus.
constexpr const char* kEmpty = R"({"objects": []})";

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    // This state and _Targets are shared by the whole process and outlive a TestGame. Without the
    // reset, a test's result could depend on which tests ran before it.
    AdsNetwork::ResetSharedState();
    LevelSelection::_Targets = false;
    t.AddScene("Play", kScreens);
    for (const char* scene : {"MainMenu", "Level Selection", "Mode Selection"}) t.AddScene(scene, kEmpty);
  }
  // Loads the screens and runs the first frame, in which the level starts.
  void Start() {
    t.Load("Play");
    t.Frames(1);
  }
  // Looks the component up anew on each call and dereferences it at once, so the play scene must
  // be loaded.
  UI& ui() { return *t.Object("Canvas/UI").GetComponent<UI>(); }
  // Returned as a plain Component, since tests need it only to run routines on an object apart
  // from the UI.
  Component& host() { return *t.Object("Host").GetComponent<LevelManager>(); }
  bool Active(const std::string& path) { return t.Object(path).activeSelf(); }
  // The stored value, or -100 when the key was never written.
  int32_t Get(std::string_view key) { return t.prefs().GetInt(key, -100); }
  // Counts lines equal to the whole text, not lines that contain it, so a test can check that
  // something was logged exactly once.
  int Logged(const std::string& line) {
    return static_cast<int>(std::count(t.app.logs.begin(), t.app.logs.end(), line));
  }

  // The test framework makes a new fixture for each test, so scenes, preferences and logs start
  // afresh; only static state needs the reset in SetUp.
  TestGame t;
};

}  // namespace rollmaze


