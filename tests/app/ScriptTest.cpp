// Input scripts: every kind of bad line exits 2 naming the line and the fault; good scripts drive
// the game through touches in screen pixels (origin bottom-left), taps and quits.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/InputScript.h"

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using Script = AppTest;

TEST_F(Script, BadLinesExitTwoNamingTheLineAndTheFault) {
  struct Case {
    std::string text;
    int line;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"0 jump\n", 1, "unknown command 'jump'"},
      {"# comment\n\nx tap Kick\n", 3, "expected a frame number"},
      {"0\n", 1, "missing command"},
      {"0 touch began 10\n", 1, "touch needs PHASE X Y"},
      {"0 touch began 10 20 3 4\n", 1, "touch needs PHASE X Y, or PHASE X Y FINGER"},
      {"0 touch began 10 20 10\n", 1, "FINGER '10' is not a finger number 0 to 9"},
      {"0 touchw moved 1 2 -1\n", 1, "FINGER '-1' is not a finger number"},
      {"0 touch ended 1 2 one\n", 1, "FINGER 'one' is not a finger number"},
      {"0 touch pressed 10 20\n", 1, "unknown touch phase 'pressed'"},
      {"0 touch began 10 abc\n", 1, "Y 'abc' is not a finite number"},
      {"0 touchw moved nan 2\n", 1, "X 'nan' is not a finite number"},
      {"5 back\n3 back\n", 2, "frame 3 comes after frame 5"},
      {"0 back now\n", 1, "back takes no arguments"},
      {"0 ad-close x\n", 1, "ad-close takes no arguments"},
      {"0 quit please\n", 1, "quit takes no arguments"},
      {"0 screenshot\n", 1, "screenshot needs a FILE"},
      {"0 state   \n", 1, "state needs a FILE"},
      {"0 tap # nothing\n", 1, "tap needs an object NAME"},
      {"99999999999999999999999 quit\n", 1, "too large"},
      {"-1 quit\n", 1, "expected a frame number"},
      {"0 key down\n", 1, "key needs down|up NAME"},
      {"0 key press Up\n", 1, "key needs down or up, got 'press'"},
      {"0 key down Upp\n", 1, "unknown key 'Upp'"},
      {"0 pad down\n", 1, "pad needs down|up BUTTON"},
      {"0 pad up z\n", 1, "unknown pad button 'z'"},
      {"0 pad axis leftz 0.5\n", 1, "unknown pad axis 'leftz'"},
      {"0 pad axis leftx 1.5\n", 1, "outside -1 to 1"},
      {"0 pad axis leftx\n", 1, "pad axis needs AXIS VALUE"},
      {"0 focus away\n", 1, "focus needs gained or lost, got 'away'"},
      {"0 focus lost now\n", 1, "focus takes no arguments"},
      // Found only while running: the object must be active in the hierarchy at that frame.
      {"1 back\n2 tap Nowhere\n", 2, "no object named 'Nowhere'"},
      {"2 tap Done\n", 1, "no object named 'Done' is active"},
  };
  for (const Case& c : cases) {
    ProcessResult r = PlayScript("Demo", c.text, {"--frames", "10"});
    EXPECT_EQ(r.status, 2) << c.text << r.err;
    std::string where = "script.txt:" + std::to_string(c.line) + ": ";
    EXPECT_NE(r.err.find(where), std::string::npos) << c.text << r.err;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << c.text << r.err;
  }
}

TEST_F(Script, MissingScriptFileExitsTwoNamingIt) {
  ProcessResult r = Play("Demo", {"--script", path("absent.txt").string(), "--frames", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("absent.txt"), std::string::npos) << r.err;
}

// Feeds the reader sources that would block, never end or take too much memory, and checks that
// each is refused with its own message and without a large memory peak.
TEST_F(Script, UnboundedScriptFilesExitTwoNamingTheFileOrTheLine) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(path("folder"));
  // The second line is 5002 characters long and is a comment, so the length limit has to apply
  // before comments are dropped.
  WriteFile(path("long-line.txt"), "0 back\n# " + std::string(5000, 'x') + "\n1 quit\n");
  {
    std::ofstream huge(path("huge.txt"), std::ios::binary);
    huge.seekp((std::streamoff(1) << 30) - 1);
    huge.put('\n');
  }
  std::string many;
  // The <= writes one line more than kLines allows, and that extra line is the one the message
  // must name. The expected fault spells the limit out as 1000000, so a change to kLines needs
  // that text changed as well.
  for (size_t i = 0; i <= ScriptLimits::kLines; ++i) many += "0 back\n";
  WriteFile(path("many.txt"), many);
  struct Case {
    std::string file, where, fault;
  };
  const Case cases[] = {
      {"fifo", "fifo: ", "not a regular file"},
      {"folder", "folder: ", "a folder"},
      {"/dev/zero", "/dev/zero: ", "not a regular file"},
      {"long-line.txt", "long-line.txt:2: ", "the line is longer than 4096 bytes"},
      {"huge.txt", "huge.txt:1: ", "the line is longer than 4096 bytes"},
      {"many.txt", "many.txt:" + std::to_string(ScriptLimits::kLines + 1) + ": ", "longer than 1000000 lines"},
  };
  for (const Case& c : cases) {
    // An absolute name such as /dev/zero is used as it stands; the others are files in the test's
    // folder.
    const std::string file = c.file.starts_with('/') ? c.file : path(c.file).string();
    ProcessResult r = Play("Demo", {"--script", file, "--frames", "2"});
    EXPECT_EQ(r.status, 2) << c.file << r.err;
    // Cutting the case's own name off the end leaves the folder, to which c.where adds the name
    // again with its line: "/tmp/t/huge.txt" becomes "/tmp/t/" and then "/tmp/t/huge.txt:1: ". For
    // /dev/zero the folder part is empty.
    EXPECT_NE(r.err.find(file.substr(0, file.size() - c.file.size()) + c.where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << c.file << r.err;
    // peakKb counts kilobytes, so 1 << 20 of them is 1 GiB.
    EXPECT_LT(r.peakKb, 1L << 20) << c.file;  // the 1 GB script read whole took 2.2 GB
  }
}

TEST_F(Script, CommentsBlankLinesAndWindowsLineEndingsAreAccepted) {
  ProcessResult r =
      PlayScript("Demo", "# header\r\n\r\n   \r\n0 back # trailing\r\n0 ad-close\r\n1 quit\r\n2 quit\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The quit at frame 1 ends the run before "2 quit" is reached. A line left over is reported on
  // standard error, but the exit status stays 0.
  EXPECT_NE(r.err.find("1 line(s) did not run"), std::string::npos) << r.err;
}

TEST_F(Script, TouchPointsAreScreenPixelsFromTheBottomLeft) {
  // The Kick button covers x 160..380, y 87.5..162.5 of a 540x960 screen, counted from the bottom.
  ProcessResult kicked = PlayScript("Demo", "10 touch began 270 125\n11 touch ended 270 125\n12 quit\n");
  EXPECT_EQ(kicked.status, 0) << kicked.err;
  ASSERT_EQ(Lines(kicked.out).size(), 1u) << kicked.out;
  // rfind with position 0 tests for a prefix. What follows "Kick " is random and depends on the
  // seed, so it is not compared.
  EXPECT_EQ(Lines(kicked.out)[0].rfind("Kick ", 0), 0u);
  // The same point counted from the top lands on the maze: no kick.
  ProcessResult missed = PlayScript("Demo", "10 touch began 270 835\n11 touch ended 270 835\n12 quit\n");
  EXPECT_EQ(missed.out, "");
}

TEST_F(Script, TapPressesTheButtonAndTheQuitEndsAfterThatFrame) {
  // The state and quit lines share frame 40, and the dump must still be written, so lines of one
  // frame run in order. Frame 41 is never reached, which the missing late.json proves.
  ProcessResult r = PlayScript("Demo", "5 tap Kick\n20 tap Kick\n40 state " + path("s.json").string() +
                                           "\n40 quit\n"
                                           "41 state " +
                                           path("late.json").string() + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 2u) << r.out;
  auto dump = nlohmann::json::parse(ReadFile(path("s.json")));
  EXPECT_EQ(dump["frame"], 40);
  for (const auto& o : dump["objects"])
    if (o["path"] == "Canvas/Kicks") {
      EXPECT_EQ(o["text"], "Kicks: 2");
    }
  EXPECT_FALSE(std::filesystem::exists(path("late.json")));
}

TEST_F(Script, HeldWorldTouchesDriveTheBallToTheFinish) {
  std::string script = ReadFile(std::filesystem::path(ROLLMAZE_APP_TESTS_DIR) / "demo_finish.script");
  // Frames may not go backwards in a script, so the last frame in demo_finish.script must not be
  // later than 599.
  ProcessResult r = PlayScript("Demo", script + "599 state " + path("end.json").string() + "\n599 quit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The order matters as well: four coins are collected before the finish is reported.
  EXPECT_EQ(r.out, "Coin\nCoin\nCoin\nCoin\nFinish\n");
  auto dump = nlohmann::json::parse(ReadFile(path("end.json")));
  // o is const, and operator[] on a const nlohmann::json needs the key to exist, so every dumped
  // object has to carry both path and tag.
  for (const auto& o : dump["objects"]) {
    if (o["path"] == "Canvas/Done") {
      EXPECT_EQ(o["active"], true);
    }
    if (o["tag"] == "Coin") {
      EXPECT_EQ(o["activeInHierarchy"], false) << o["path"];
    }
  }
}

}  // namespace
}  // namespace rollmaze
