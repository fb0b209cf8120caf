// Stored progress through the real program, played by the winning script of level 1: runs killed
// with SIGKILL at random moments, a lock held by another program while coins are collected, and a
// data folder that cannot hold the store.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/RollmazeProcess.h"

extern char** environ;

namespace rollmaze {
namespace {

// The drag of level 1 and a quit a second after it.
std::string WinningScript() {
  std::istringstream in(ReadFile(std::filesystem::path(ROLLMAZE_SCENE_TOOLS_DIR) / "level1_win.script"));
  std::string line, out;
  int last = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string command;
    if (fields >> last >> command && command == "touchw") out += line + "\n";
  }
  return out + std::to_string(last + 60) + " quit\n";
}

// Reads the store as another program would; -1 for a missing key, -2 when it cannot be read.
int64_t StoredCoins(const std::filesystem::path& file, std::string* integrity = nullptr) {
  sqlite3* db = nullptr;
  int64_t coins = -2;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Totel Amount'", -1, &statement, nullptr) ==
        SQLITE_OK) {
      const int rc = sqlite3_step(statement);
      coins = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : rc == SQLITE_DONE ? -1 : -2;
    }
    sqlite3_finalize(statement);
    statement = nullptr;
    if (integrity && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      *integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return coins;
}

// The seed of the kill moments: ROLLMAZE_KILL_SEED when set and not empty, to repeat a run's moments
// (as fractions of the run, which lasts as long as the machine takes), else a fresh one. Printed
// either way. A value that is not a whole number up to 4294967295 fails the test and gives nullopt.
std::optional<uint32_t> KillSeed() {
  const char* given = std::getenv("ROLLMAZE_KILL_SEED");
  uint32_t seed = 0;
  if (!given || !*given) {
    seed = std::random_device{}();
  } else {
    const char* end = given + std::strlen(given);
    const auto [stop, error] = std::from_chars(given, end, seed);
    if (error != std::errc() || stop != end) {
      ADD_FAILURE() << "ROLLMAZE_KILL_SEED='" << given << "' is not a whole number from 0 to 4294967295";
      return std::nullopt;
    }
  }
  std::cout << "killed runs: seed " << seed << " (ROLLMAZE_KILL_SEED=" << seed << " repeats it)" << std::endl;
  return seed;
}

class StoredProgress : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    for (const auto& [key, value] : {std::pair{"Mode Selection", "1"}, {"LevelID", "0"}})
      ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", data(), "set", key, value}).status, 0);
    WriteFile(path("win.script"), WinningScript());
  }
  std::vector<std::string> WinArgs(const std::string& dataDir) const {
    return {"--headless", "--fixed-dt", "0.0166667", "--size", "108x192", "--data-dir", dataDir,
            "--scene", "GamePlay", "--script", path("win.script").string()};
  }
  // Starts a winning run without waiting for it; its standard error goes to `errFile`.
  pid_t StartWin(const std::filesystem::path& errFile) const {
    std::vector<std::string> args = WinArgs(data());
    args.insert(args.begin(), ROLLMAZE_EXE);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string data() const { return path("data").string(); }
  std::filesystem::path store() const { return path("data") / "prefs.sqlite3"; }
};

TEST_F(StoredProgress, KilledWinningRunsKeepEveryStoredCoin) {
  // One whole run first: how long a run takes, and that it does collect coins.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunRollmaze(WinArgs(data())).status, 0);
  const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_GT(StoredCoins(store()), 0);

  const std::optional<uint32_t> seed = KillSeed();
  ASSERT_TRUE(seed);
  RecordProperty("seed", std::to_string(*seed));
  std::mt19937 random(*seed);
  std::uniform_real_distribution<double> fraction(0, 1);
  for (int kill = 0; kill < 20; ++kill) {
    const double at = fraction(random) * runSeconds;
    SCOPED_TRACE("kill " + std::to_string(kill) + " at " + std::to_string(at) + " s, seed " + std::to_string(*seed));
    const pid_t pid = StartWin(path("err.txt"));
    std::this_thread::sleep_for(std::chrono::duration<double>(at));
    const int64_t before = StoredCoins(store());
    ::kill(pid, SIGKILL);
    Wait(pid);
    std::string integrity;
    const int64_t after = StoredCoins(store(), &integrity);
    EXPECT_EQ(integrity, "ok");
    EXPECT_GE(after, before);
    EXPECT_GT(after, 0);
  }
}

TEST_F(StoredProgress, CoinsCollectedWhileAnotherProgramHoldsTheLockAllLand) {
  // The coins the same run stores when nothing holds the lock, then a fresh start.
  ASSERT_EQ(RunRollmaze(WinArgs(data())).status, 0);
  const int64_t coins = StoredCoins(store());
  ASSERT_GT(coins, 0);
  for (const char* key : {"Totel Amount", "Ads", "UnlockedLevelStandard"})
    ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", data(), "set", key, "0"}).status, 0);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(store().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const pid_t pid = StartWin(path("err.txt"));
  // Held until the first coin has been turned away, a little longer, then let go.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadFile(path("err.txt")).find("retried") == std::string::npos && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  const int status = Wait(pid);
  const std::string err = ReadFile(path("err.txt"));
  EXPECT_EQ(status, 0) << err;
  EXPECT_NE(err.find("stored"), std::string::npos) << err;
  EXPECT_EQ(StoredCoins(store()), coins) << err;
  EXPECT_EQ(RunRollmaze({"prefs", "--data-dir", data(), "get", "Ads"}).out, "1\n");
}

TEST_F(StoredProgress, AFolderThatCannotHoldTheStoreSaysSoAndExitsOne) {
  WriteFile(path("plain-file"), "x");
  ProcessResult r = RunRollmaze(WinArgs(path("plain-file").string()));
  EXPECT_EQ(r.status, 1) << r.err;
  ASSERT_FALSE(Lines(r.err).empty());
  EXPECT_NE(Lines(r.err)[0].find("progress will NOT be saved in this run"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(path("plain-file")), "x");
  // The notice is on screen, over whatever scene is loaded.
  WriteFile(path("look.script"), "3 state " + path("s.json").string() + "\n3 quit\n");
  r = RunRollmaze({"--headless", "--data-dir", path("plain-file").string(), "--scene", "MainMenu", "--script",
                   path("look.script").string()});
  EXPECT_EQ(r.status, 1) << r.err;  // the main menu stores its sound settings at start
  EXPECT_NE(ReadFile(path("s.json")).find("\"text\":\"Progress is not being saved in this run\""), std::string::npos);
}

}  // namespace
}  // namespace rollmaze
