// The command line: help and version, bad options, content that cannot load, no display.

#include <gtest/gtest.h>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using CommandLine = AppTest;

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
  ProcessResult help = RunRollmaze({"--help"});
  EXPECT_EQ(help.status, 0);
  // Each option is searched for on its own, so the layout and order of the help text may change
  // freely.
  for (const char* option : {"--data-dir", "--scene", "--headless", "--size", "--fixed-dt", "--frames", "--script",
                             "--seed", "--network", "--ads", "--content", "--debug-draw", "--safe-insets", "prefs"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  ProcessResult version = RunRollmaze({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind from position 0 can only match at the very start, which makes this a prefix test.
  EXPECT_EQ(version.out.rfind("rollmaze ", 0), 0u) << version.out;
}

TEST_F(CommandLine, BadOptionsExitTwoNamingTheOptionAndTheFault) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message must name
  };
  // Many values sit just past a limit or look almost right: 2147483648 is one more than an int32_t
  // holds, "0x960" has a width of zero, and "inf" is a form that standard number parsing accepts.
  // Some cases name the option in the message, others the value itself.
  const std::vector<Case> cases = {
      {{"--size", "540"}, "--size"},
      {{"--size", "0x960"}, "0x960"},
      {{"--size", "540x99999"}, "--size"},
      {{"--safe-insets", "40"}, "--safe-insets"},
      {{"--safe-insets", "-1,0"}, "-1,0"},
      {{"--safe-insets", "40,x"}, "--safe-insets"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "-0.5"}, "--fixed-dt"},
      {{"--fixed-dt", "inf"}, "--fixed-dt"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--seed", "-3"}, "--seed"},
      {{"--network", "maybe"}, "--network"},
      {{"--ads", "some"}, "--ads"},
      {{"--no-such-option"}, "--no-such-option"},
      {{"stray"}, "stray"},
      {{"--content", "/no/such/folder"}, "/no/such/folder"},
      {{"--scene", "No Such Scene"}, "No Such Scene"},
      {{"prefs"}, "subcommand"},
      {{"prefs", "set", "Ads"}, "VALUE"},
      {{"prefs", "set", "Ads", "1.5"}, "1.5"},
      {{"prefs", "set", "Ads", "2147483648"}, "2147483648"},
  };
  for (const Case& c : cases) {
    // One headless frame keeps the run short if a bad option were accepted by mistake. The case's
    // arguments go last, so the --frames cases give that option twice and the second, bad value
    // must still be caught.
    std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", path("data").string()};
    // The prefs subcommand is tried without the options of a run, so the error can only come from
    // its own arguments.
    if (c.args[0] == "prefs") args = {"--data-dir", path("data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProcessResult r = RunRollmaze(args);
    EXPECT_EQ(r.status, 2) << c.args[0] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // The complaint belongs on standard error; standard output must stay empty.
    EXPECT_EQ(r.out, "") << c.args[0];
  }
}

TEST_F(CommandLine, SceneThatCannotLoadExitsTwoNamingFileAndObject) {
  std::filesystem::create_directories(path("content/scenes"));
  // The unknown component sits on a child object, so the message has to give the path "Holder/Odd"
  // and not just a name.
  WriteFile(
      path("content/scenes/Broken.json"),
      R"({"objects": [{"name": "Holder", "children": [{"name": "Odd", "components": [{"type": "NoSuchThing"}]}]}]})");
  ProcessResult r = Play("Broken", {"--content", path("content").string(), "--frames", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Broken.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Holder/Odd"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("NoSuchThing"), std::string::npos) << r.err;
}

TEST_F(CommandLine, SceneThatCannotLoadDuringTheRunExitsTwo) {
  // A content folder with the main menu but without the scene its Play button loads.
  std::filesystem::create_directories(path("content/scenes"));
  // The real assets are linked in so that the main menu loads fully, and the missing scene is the
  // only thing that can fail.
  for (const char* folder : {"sprites", "sounds", "fonts"})
    std::filesystem::create_directory_symlink(kContent / folder, path("content") / folder);
  std::filesystem::copy_file(kContent / "scenes/MainMenu.json", path("content/scenes/MainMenu.json"));
  // The menu has to load and run before the tap, so the failure comes from a scene change in
  // mid-run and not from the start.
  WriteFile(path("script.txt"), "30 tap Play\n");
  ProcessResult r = Play("MainMenu", {"--content", path("content").string(), "--script", path("script.txt").string(),
                                      "--frames", "100"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Mode Selection"), std::string::npos) << r.err;
}

TEST_F(CommandLine, WindowWithoutADisplayFailsWithStatusOne) {
  // Without --headless the run needs a window; the second list names the environment variables
  // through which a display is found.
  ProcessResult r = RunRollmaze({"--scene", "Demo", "--frames", "1", "--data-dir", path("data").string()},
                                {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"});
  // Status 1 sets this apart from the 2 that bad options and broken content give.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(CommandLine, FramesEndsTheRunNormally) {
  ProcessResult r = Play("Demo", {"--frames", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Zero is a valid frame count and ends normally, unlike the -1 refused among the bad options.
  EXPECT_EQ(Play("Demo", {"--frames", "0"}).status, 0);
}

}  // namespace
}  // namespace rollmaze
