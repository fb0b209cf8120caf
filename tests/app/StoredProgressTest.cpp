// Stored progress through the real program, played by the winning script of level 1: runs killed
// with SIGKILL at random moments, two runs on one folder, changes made from outside during a run,
// a lock held by another program at the start or while coins are collected, stores of a newer
// layout, and a data folder that cannot hold the store.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// Reads a run's state dump from the FIFO `fifo` once the run writes it, which lets the run go on
// (it waits at the dump until then). False when it did not come within a minute.
bool ReadDumpFrom(const std::filesystem::path& fifo) {
  const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool written = false;
  char buffer[1 << 16];
  while (std::chrono::steady_clock::now() < giveUp) {
    pollfd waiting{fd, POLLIN, 0};
    poll(&waiting, 1, 100);
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) written = true;
    if (got == 0 && written) break;  // the dump is whole
  }
  close(fd);
  return written;
}

// A pause of a run at a frame: state dumps into two FIFOs there and on the next frame. Once the
// first is read the run stands still at the second, so that the test may act meanwhile.
class Pause {
 public:
  explicit Pause(const std::filesystem::path& base)
      : reached_(base.string() + ".reached"), held_(base.string() + ".held") {
    for (const auto& fifo : {reached_, held_}) EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;
  }
  std::string Lines(int frame) const {
    return std::to_string(frame) + " state " + reached_.string() + "\n" + std::to_string(frame + 1) + " state " +
           held_.string() + "\n";
  }
  // Waits until the run stands still at the pause.
  bool Reach() const { return ReadDumpFrom(reached_); }
  bool Release() const { return ReadDumpFrom(held_); }

 private:
  std::filesystem::path reached_, held_;
};

// The drag of level 1 and a quit a second after it. `start` pauses the run before the first
// coin, `end` after the win.
std::string WinningScript(const Pause* start = nullptr, const Pause* end = nullptr) {
  std::istringstream in(ReadFile(std::filesystem::path(ROLLMAZE_SCENE_TOOLS_DIR) / "level1_win.script"));
  std::string line, out;
  int last = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string command;
    if (fields >> last >> command && command == "touchw") out += line + "\n";
  }
  out += std::to_string(last + 60) + " quit\n";
  if (start) out += start->Lines(1);
  if (end) out += end->Lines(last + 30);
  return InFrameOrder(out);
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
  pid_t StartWin(const std::filesystem::path& errFile, const std::string& script = "win.script") const {
    std::vector<std::string> args = WinArgs(data());
    args.back() = path(script).string();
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

  // The counters a win raises back at 0, and an empty folder for the pauses.
  void Restart() const {
    for (const char* key : {"Totel Amount", "Ads", "UnlockedLevelStandard"})
      ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", data(), "set", key, "0"}).status, 0);
    std::filesystem::remove_all(path("pauses"));
    std::filesystem::create_directory(path("pauses"));
  }
  std::string Get(const std::string& key) const {
    return RunRollmaze({"prefs", "--data-dir", data(), "get", key}).out;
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
  Restart();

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

TEST_F(StoredProgress, TwoRunsOnOneFolderKeepEachOthersCoins) {
  struct Order {
    const char* how;
    bool secondWaits;  // the second run waits until the first has ended, both open all along
  };
  for (const Order order : {Order{"side by side", false}, Order{"one after the other", true}}) {
    SCOPED_TRACE(order.how);
    Restart();
    const Pause first(path("pauses") / "first"), second(path("pauses") / "second");
    WriteFile(path("first.script"), WinningScript(&first));
    WriteFile(path("second.script"), WinningScript(&second));
    const pid_t a = StartWin(path("a.txt"), "first.script");
    const pid_t b = StartWin(path("b.txt"), "second.script");
    // Both have read the store and stand before the first coin.
    ASSERT_TRUE(first.Reach());
    ASSERT_TRUE(second.Reach());
    ASSERT_TRUE(first.Release());
    if (order.secondWaits) {
      EXPECT_EQ(Wait(a), 0) << ReadFile(path("a.txt"));
    }
    ASSERT_TRUE(second.Release());
    if (!order.secondWaits) {
      EXPECT_EQ(Wait(a), 0) << ReadFile(path("a.txt"));
    }
    EXPECT_EQ(Wait(b), 0) << ReadFile(path("b.txt"));
    EXPECT_EQ(Get("Totel Amount"), "6\n");
    // The second win of a count takes 2 off "Ads" for its ad: 0 when one run counted the other's
    // win, 2 when each counted its own only; a lost win leaves 1.
    const std::string ads = Get("Ads");
    EXPECT_TRUE(ads == "2\n" || ads == "0\n") << ads;
  }
}

TEST_F(StoredProgress, ChangesFromOutsideDuringARunAreKept) {
  struct Change {
    const char* how;
    std::function<void(const std::string& dataDir, const std::filesystem::path& store)> make;
    std::string coins, ads;  // after the run
    std::string said;        // on the run's standard error
  };
  const Change changes[] = {
      {"prefs set",
       [](const std::string& dataDir, const std::filesystem::path&) {
         ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", dataDir, "set", "Totel Amount", "100"}).status, 0);
       },
       "103\n", "1\n", ""},
      {"the store deleted",
       [](const std::string&, const std::filesystem::path& store) {
         for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix);
       },
       "3\n", "1\n", "deleted or replaced"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.how);
    Restart();
    const Pause pause(path("pauses") / "start");
    WriteFile(path("paused.script"), WinningScript(&pause));
    const pid_t pid = StartWin(path("err.txt"), "paused.script");
    ASSERT_TRUE(pause.Reach());  // the run has read the store
    c.make(data(), store());
    ASSERT_TRUE(pause.Release());
    EXPECT_EQ(Wait(pid), 0) << ReadFile(path("err.txt"));
    EXPECT_NE(ReadFile(path("err.txt")).find(c.said), std::string::npos) << ReadFile(path("err.txt"));
    EXPECT_EQ(Get("Totel Amount"), c.coins);
    EXPECT_EQ(Get("Ads"), c.ads);
  }
}

TEST_F(StoredProgress, AStoreLockedAtTheStartTakesTheRunOnceTheLockGoes) {
  const Pause started(path("started")), won(path("won"));
  WriteFile(path("paused.script"), WinningScript(&started, &won));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(store().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto locked = std::chrono::steady_clock::now();
  const pid_t pid = StartWin(path("err.txt"), "paused.script");
  // Every coin is collected while the lock is held; it goes once the run has won, 3 s after the
  // start at the earliest, before the run ends.
  ASSERT_TRUE(started.Reach());
  ASSERT_TRUE(started.Release());
  ASSERT_TRUE(won.Reach());
  std::this_thread::sleep_until(locked + std::chrono::seconds(3));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(won.Release());
  const int status = Wait(pid);
  const std::string err = ReadFile(path("err.txt"));
  EXPECT_EQ(status, 0) << err;
  EXPECT_NE(err.find("busy"), std::string::npos) << err;
  EXPECT_EQ(StoredCoins(store()), 3) << err;
  EXPECT_EQ(Get("Ads"), "1\n");
  EXPECT_EQ(Get("Mode Selection"), "1\n");
}

TEST_F(StoredProgress, AStoreOfANewerLayoutKeepsItsCoins) {
  const char* layouts[] = {
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, changed INTEGER)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INT NOT NULL)",
  };
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    std::filesystem::remove_all(path("data"));
    std::filesystem::create_directory(path("data"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
    const std::string sql = std::string(layout) +
                            "; INSERT INTO prefs(key, value) VALUES ('Totel Amount', 7), ('Mode Selection', 1), "
                            "('LevelID', 0)";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(Get("Totel Amount"), "7\n");
    ProcessResult r = RunRollmaze(WinArgs(data()));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Get("Totel Amount"), "10\n");
    for (const auto& file : std::filesystem::directory_iterator(path("data")))
      EXPECT_EQ(file.path().filename().string().find("damaged"), std::string::npos) << file.path();
  }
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
