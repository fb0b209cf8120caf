// A winning run of level 1 killed with SIGKILL at random moments: the store stays a sound SQLite
// file and keeps every coin it held just before the kill.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/RollmazeProcess.h"

extern char** environ;

namespace rollmaze {
namespace {

// The drag of level 1 and a quit; the generated script's own state line is left out.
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

using CrashSafety = AppTest;

TEST_F(CrashSafety, KilledWinningRunsKeepEveryStoredCoin) {
  const std::string data = path("data").string();
  const std::filesystem::path store = path("data") / "prefs.sqlite3";
  for (const auto& [key, value] : {std::pair{"Mode Selection", "1"}, {"LevelID", "0"}})
    ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", data, "set", key, value}).status, 0);
  WriteFile(path("win.script"), WinningScript());
  const std::vector<std::string> args = {ROLLMAZE_EXE, "--headless", "--fixed-dt", "0.0166667", "--size", "108x192",
                                         "--data-dir", data, "--scene", "GamePlay", "--script",
                                         path("win.script").string()};
  // One whole run first: how long a run takes, and that it does collect coins.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunRollmaze({args.begin() + 1, args.end()}).status, 0);
  const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_GT(StoredCoins(store), 0);

  const unsigned seed = std::random_device{}();
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0, runSeconds);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (int kill = 0; kill < 20; ++kill) {
    const double at = moment(random);
    SCOPED_TRACE("kill " + std::to_string(kill) + " at " + std::to_string(at) + " s, seed " + std::to_string(seed));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(std::chrono::duration<double>(at));
    const int64_t before = StoredCoins(store);
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string integrity;
    const int64_t after = StoredCoins(store, &integrity);
    EXPECT_EQ(integrity, "ok");
    EXPECT_GE(after, before);
    EXPECT_GT(after, 0);
  }
}

}  // namespace
}  // namespace rollmaze
