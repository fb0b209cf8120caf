// Headless runs report each outside effect on standard error (a link opened, an ad shown or
// closed, the application quitting); --ads decides whether there are ads to show. Runs the
// launch scene, the main menu, through its contract's button names.

#include <gtest/gtest.h>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using OutsideEffects = AppTest;

// The lines of `err` that report outside effects, in order.
std::vector<std::string> Effects(const std::string& err) {
  std::vector<std::string> effects;
  for (const std::string& line : Lines(err))
    if (line.rfind("open link: ", 0) == 0 || line.rfind("ad ", 0) == 0 || line.rfind("application quit", 0) == 0)
      effects.push_back(line.substr(0, line.find(':')));
  return effects;
}

TEST_F(OutsideEffects, LinksAdsAndQuittingAreReportedAndAShownAdTakesTheTaps) {
  // The exit panel's interstitial covers the first "Yes"; once closed, "Yes" quits the game.
  WriteFile(path("script.txt"), "120 tap Rate\n200 tap Exit\n300 tap Yes\n320 ad-close\n340 tap Yes\n");
  auto run = [&](const char* ads) {
    return RunRollmaze({"--headless", "--data-dir", path("data").string(), "--script", path("script.txt").string(),
                        "--frames", "1000", "--ads", ads});
  };
  ProcessResult fill = run("fill");
  EXPECT_EQ(fill.status, 0) << fill.err;
  EXPECT_EQ(Effects(fill.err), (std::vector<std::string>{"ad shown", "open link", "ad shown", "ad closed",
                                                         "application quit at frame 341"}))
      << fill.err;
  EXPECT_NE(fill.err.find("open link: https://"), std::string::npos);

  ProcessResult nofill = run("nofill");
  EXPECT_EQ(nofill.status, 0) << nofill.err;
  EXPECT_EQ(Effects(nofill.err), (std::vector<std::string>{"open link", "application quit at frame 301"}))
      << nofill.err;
}

}  // namespace
}  // namespace rollmaze
