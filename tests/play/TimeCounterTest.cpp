// The timed mode's countdown: start times, ticks, the fail at "0:00" and start texts that do not count.

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "play/StoreKeys.h"
#include "play/TimeCounter.h"
#include "screens/UI.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;
using nlohmann::json;

// Runs the timed mode's countdown in a small scene with a label, a fail panel and a sound manager,
// and checks its start table and text parser directly. Each countdown test stores a level, loads
// the scene and then advances quarter-second frames, reading the label, the log and the played
// clips. The start text comes from the level's table entry if there is one, otherwise from the
// label's text in the scene, and from "1:40" when that text cannot count. The log line "Time"
// marks the moment the countdown ends.
std::string TimerScene(const std::string& sceneText) {
  json objects = json::array({
      {{"name", "Canvas"},
       {"children",
        {{{"name", "FailPanel"}},
         {{"name", "UI"}, {"components", json::array({{{"type", "UI"}, {"failPanel", "Canvas/FailPanel"}}})}},
         {{"name", "Time"},
          {"components", json::array({{{"type", "TextLabel"}, {"text", sceneText}},
                                      {{"type", "TimeCounter"}, {"time", "Canvas/Time"}}})}}}}},
      {{"name", "Sounds"},
       {"components", json::array({{{"type", "AudioSource"}, {"playOnAwake", false}},
                                   {{"type", "SoundManager"}, {"tick", "tick"}}})}},
  });
  return json{{"objects", objects}}.dump();
}

class Countdown : public ::testing::Test {
 protected:
  // Frames of a quarter second: the ticks fall on exact frame times. The countdown begins in
  // the first frame, so its ticks fall every fourth frame after it.
  static constexpr float kStep = 0.25f;

  // The level has to be stored before the scene loads, because the countdown picks its start text
  // in the first frame. The default "9:99" differs from the table texts, so a label still showing
  // it would reveal that the table was not applied. Clearing the log keeps TimeLogs() to the
  // current run when a test calls this in a loop.
  void Start(std::optional<int32_t> levelId, const std::string& sceneText = "9:99") {
    t.prefs().DeleteAll();
    t.app.logs.clear();
    if (levelId) t.prefs().SetInt(keys::kLevelID, *levelId);
    t.AddScene("Timer", TimerScene(sceneText));
    t.Load("Timer");
    t.Frames(1, kStep);
  }
  std::string Text() { return t.Object("Canvas/Time").GetComponent<TextLabel>()->text; }
  int TimeLogs() { return static_cast<int>(std::count(t.app.logs.begin(), t.app.logs.end(), "Time")); }
  // Runs until "Time" is logged; the number of whole seconds after the start, or -1 after `limit`.
  int SecondsUntilTimeIsUp(int limit) {
    for (int quarter = 1; quarter <= limit * 4; ++quarter) {
      t.Frames(1, kStep);
      // Ticks fall on every fourth frame, so an end at quarter 400 gives 100, while an end at
      // quarter 401 would give -1 instead of being rounded to a plausible second.
      if (TimeLogs() > 0) return quarter % 4 == 0 ? quarter / 4 : -1;
    }
    return -1;
  }

  TestGame t;
};

TEST(CountdownTable, StartTextByLevel) {
  struct Case {
    int32_t level;
    const char* text;  // nullptr: no entry
  };
  // The cases sit on both sides of each change: 4 and 5, 6 and 7, 59 and 60, 103 and 104. Level 21
  // has no entry although its neighbours do, and 221 has one although its neighbours do not.
  for (Case c : {Case{0, "1:40"}, Case{4, "1:40"}, Case{5, "4:00"}, Case{6, "4:00"}, Case{7, "1:40"},
                 Case{20, "1:40"}, Case{21, nullptr}, Case{22, "1:40"}, Case{59, "1:40"},
                 Case{60, "1:00"}, Case{89, "1:00"}, Case{90, "1:00"}, Case{91, "1:00"},
                 Case{103, "1:00"}, Case{104, nullptr}, Case{220, nullptr}, Case{221, "1:40"},
                 Case{222, nullptr}, Case{-1, nullptr}}) {
    auto text = TimeCounter::StartText(c.level);
    if (c.text) {
      EXPECT_EQ(text, c.text) << c.level;
    } else {
      EXPECT_FALSE(text.has_value()) << c.level;
    }
  }
}

TEST(CountdownTable, StartTextsThatCount) {
  struct Case {
    const char* text;
    int32_t minutes, seconds;  // -1: does not count
  };
  // A third part is ignored, so "1:40:17" counts as 1:40. Both leading parts must be plain digits:
  // signs, spaces and trailing letters are refused, as is a minute count too large for int32_t.
  // "0:00" is well formed but leaves nothing to count down.
  for (Case c : {Case{"1:40", 1, 40}, Case{"4:00", 4, 0}, Case{"0:01", 0, 1}, Case{"01:05", 1, 5},
                 Case{"1:40:17", 1, 40}, Case{":00", -1, -1}, Case{"0:00", -1, -1}, Case{"", -1, -1},
                 Case{"100", -1, -1}, Case{"1:", -1, -1}, Case{"a:10", -1, -1}, Case{"1:1x", -1, -1},
                 Case{"-1:30", -1, -1}, Case{"+1:30", -1, -1}, Case{" 1:30", -1, -1},
                 Case{"99999999999:00", -1, -1}}) {
    auto clock = TimeCounter::ParseStart(c.text);
    if (c.minutes < 0) {
      EXPECT_FALSE(clock.has_value()) << c.text;
    } else {
      ASSERT_TRUE(clock.has_value()) << c.text;
      EXPECT_EQ(clock->minutes, c.minutes) << c.text;
      EXPECT_EQ(clock->seconds, c.seconds) << c.text;
    }
  }
}

TEST_F(Countdown, FromOneFortyTheHundredthTickFailsOnce) {
  Start(0);
  EXPECT_EQ(Text(), "1:40");
  t.Frames(3, kStep);
  EXPECT_EQ(Text(), "1:40");
  t.Frames(1, kStep);  // one second after the start
  EXPECT_EQ(Text(), "1:39");
  // The label stands at 0:39 past the minute, 99 seconds in total; 98 more ticks leave exactly one
  // second.
  t.Frames(4 * 98, kStep);  // 99 s
  EXPECT_EQ(Text(), "0:01");
  EXPECT_EQ(TimeLogs(), 0);
  t.Frames(4, kStep);  // 100 s
  EXPECT_EQ(Text(), "0:00");
  EXPECT_EQ(TimeLogs(), 1);
  // The end is logged at 100 s, but the panel opens only after the fail routine's one-second wait,
  // at 101 s.
  EXPECT_FALSE(t.Object("Canvas/FailPanel").activeSelf());
  t.Frames(4, kStep);
  EXPECT_TRUE(t.Object("Canvas/FailPanel").activeSelf());
  // Ten more seconds show that the end is final: no second log line, no second fail routine and no
  // time below zero.
  t.Frames(40, kStep);
  EXPECT_EQ(TimeLogs(), 1);
  EXPECT_EQ(Text(), "0:00");
  EXPECT_EQ(std::count(t.app.logs.begin(), t.app.logs.end(), "Open"), 1);
}

TEST_F(Countdown, TheLastTenSecondsTurnRedPulseAndTick) {
  Start(60);  // 1:00
  auto ticks = [&] {
    return std::count_if(t.audio.played.begin(), t.audio.played.end(), [](const auto& p) { return p.clip == "tick"; });
  };
  TextLabel& label = *t.Object("Canvas/Time").GetComponent<TextLabel>();
  Color plain = label.color;
  // 49 ticks take 1:00 to 0:11, the last second before the warning starts.
  t.Frames(4 * 49, kStep);
  EXPECT_EQ(Text(), "0:11");
  EXPECT_EQ(label.color, plain);
  EXPECT_EQ(ticks(), 0);
  t.Frames(4, kStep);
  EXPECT_EQ(Text(), "0:10");
  EXPECT_EQ(label.color, label.object().GetComponent<TimeCounter>()->warningColor);
  EXPECT_EQ(ticks(), 1);
  t.Frames(1, kStep);
  EXPECT_GT(label.object().localScale().x, 1.0f) << "pulses after the tick";
  t.Frames(3, kStep);
  EXPECT_FLOAT_EQ(label.object().localScale().x, 1.0f) << "settles within the second";
  t.Frames(4 * 10, kStep);
  EXPECT_EQ(Text(), "0:00");
  // One tick sound at each second from 0:10 down to 0:00, both included, makes 11.
  EXPECT_EQ(ticks(), 11);
}

TEST_F(Countdown, AWonLevelStopsTheCountdown) {
  Start(0);
  t.Frames(4 * 5, kStep);
  EXPECT_EQ(Text(), "1:35");
  // Only the outcome is set here, with no win routine running, so the decided level alone must be
  // what stops the countdown.
  ASSERT_TRUE(UI::ui_Intance->Decide(UI::Outcome::Won));
  t.Frames(4 * 200, kStep);
  EXPECT_EQ(Text(), "1:35");
  EXPECT_EQ(TimeLogs(), 0);
  EXPECT_FALSE(t.Object("Canvas/FailPanel").activeSelf());
}

TEST_F(Countdown, LevelsRunOutAfterTheirTableTime) {
  struct Case {
    std::optional<int32_t> level;
    const char* sceneText;
    const char* start;
    int seconds;
  };
  // Levels 5, 60 and 90 take their table text over the scene's "9:99". Levels 21 and 150 have no
  // entry and keep the scene's text, so "2:05" lasts 125 seconds. With no level stored, the result
  // is that of level 0.
  for (Case c : {Case{5, "9:99", "4:00", 240}, Case{60, "9:99", "1:00", 60}, Case{90, "9:99", "1:00", 60},
                 Case{21, "0:30", "0:30", 30}, Case{150, "2:05", "2:05", 125},
                 Case{std::nullopt, "9:99", "1:40", 100}}) {
    Start(c.level, c.sceneText);
    EXPECT_EQ(Text(), c.start) << c.sceneText;
    EXPECT_EQ(SecondsUntilTimeIsUp(300), c.seconds) << c.start;
  }
}

TEST_F(Countdown, FirstTickShows) {
  struct Case {
    const char* start;
    const char* first;
  };
  // Covers the borrow from the minutes (1:00 to 0:59), the zero padding of the seconds (1:10 to
  // 1:09) and two-digit minutes.
  for (Case c : {Case{"1:00", "0:59"}, Case{"1:10", "1:09"}, Case{"1:01", "1:00"}, Case{"0:10", "0:09"},
                 Case{"12:00", "11:59"}}) {
    // Level 21 has no table entry, so the scene text under test is the one that counts.
    Start(21, c.start);
    t.Frames(4, kStep);
    EXPECT_EQ(Text(), c.first) << c.start;
  }
}

TEST_F(Countdown, TextThatCannotCountFallsBackToOneForty) {
  for (const char* text : {"0:00", "", "soon", ":00"}) {
    Start(21, text);
    EXPECT_EQ(Text(), "1:40") << text;
    EXPECT_EQ(SecondsUntilTimeIsUp(300), 100) << text;
  }
}

TEST_F(Countdown, PausedTimeHaltsTheTicks) {
  Start(0);
  t.Frames(8, kStep);
  ASSERT_EQ(Text(), "1:38");
  t->SetTimeScale(1e-7f);
  // 400 frames are 100 real seconds, but at this scale they add only 0.00001 s of game time, far
  // short of a tick.
  t.Frames(400, kStep);
  EXPECT_EQ(Text(), "1:38");
  t->SetTimeScale(1);
  t.Frames(4, kStep);
  EXPECT_EQ(Text(), "1:37");
}

}  // namespace
}  // namespace rollmaze
