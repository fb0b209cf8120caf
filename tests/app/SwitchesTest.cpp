// The sound and music switches through `rollmaze`: what the player sets in the settings panel is
// what the next start plays with, and a store that never held them plays sound.

#include <gtest/gtest.h>

#include <string>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

class Switches : public AppTest {};

TEST_F(Switches, SwitchedOffStaysOffAfterARestart) {
  ProcessResult set = PlayScript("MainMenu", "90 tap Setting\n150 tap SoundOff\n160 tap MusicOff\n170 quit\n");
  ASSERT_EQ(set.status, 0) << set.err;
  ASSERT_EQ(Stored("sound"), "3");
  ASSERT_EQ(Stored("music"), "3");

  ProcessResult again =
      PlayScript("MainMenu", Dump(60, "front") + "90 tap Setting\n" + Dump(150, "menu") + "150 quit\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Stored("sound"), "3");
  EXPECT_EQ(Stored("music"), "3");
  EXPECT_TRUE(Shown(ReadDump("front"), "Main/Sound/UnMute")) << "the front screen's switch shows sound off";
  nlohmann::json menu = ReadDump("menu");
  EXPECT_TRUE(Shown(menu, "SettingPanel/Content/SoundOn"));
  EXPECT_FALSE(Shown(menu, "SettingPanel/Content/SoundOff"));
  EXPECT_TRUE(Shown(menu, "SettingPanel/Content/MusicOn"));
  EXPECT_FALSE(Shown(menu, "SettingPanel/Content/MusicOff"));
}

TEST_F(Switches, AFirstStartPlaysSoundAndWritesNoSwitch) {
  ProcessResult r = PlayScript("MainMenu", "90 tap Setting\n" + Dump(150, "menu") + "150 quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Stored("sound"), "missing");
  EXPECT_EQ(Stored("music"), "missing");
  nlohmann::json menu = ReadDump("menu");
  EXPECT_TRUE(Shown(menu, "SettingPanel/Content/SoundOff"));
  EXPECT_TRUE(Shown(menu, "SettingPanel/Content/MusicOff"));
}

}  // namespace
}  // namespace rollmaze
