// Writes the run was asked for fail loudly, and names echoed back from a script stay readable.

#include <gtest/gtest.h>

#include <string>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using EchoAndWriteFaults = AppTest;

TEST_F(EchoAndWriteFaults, AFailedScreenshotOrStateDumpExitsOneNamingTheFile) {
  // /dev/full can be opened but fails each write for lack of space, while the missing folder
  // already fails at the open, so both commands meet both kinds of failure.
  const std::string cases[] = {"screenshot /dev/full", "state /dev/full", "screenshot /no/such/folder/shot.png",
                               "state /no/such/folder/s.json"};
  for (const std::string& command : cases) {
    SCOPED_TRACE(command);
    ProcessResult r = PlayScript("Demo", "2 " + command + "\n3 quit\n");
    EXPECT_EQ(r.status, 1) << r.err;
    // The file name is what follows the first blank: "screenshot /dev/full" must give "/dev/full:
    // " on stderr.
    EXPECT_NE(r.err.find(command.substr(command.find(' ') + 1) + ": "), std::string::npos) << r.err;
  }
}

TEST_F(EchoAndWriteFaults, EchoedNamesAreCutAndMadePrintable) {
  // The length reported below counts raw bytes, 2 + 4000 = 4002, not the longer escaped text.
  const std::string name = "\xff\x01" + std::string(4000, 'y');
  ProcessResult r = PlayScript("Demo", "0 tap " + name + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_LT(r.err.size(), 1000u);
  EXPECT_NE(r.err.find("no object named '\\xff\\x01yyy"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("... (4002 bytes)"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace rollmaze
