/*
 * Runs PreferenceStore against real SQLite files in a temporary folder and checks both sides of
 * it: the values served from memory and the values another handle finds in the file. Raw SQLite
 * connections and hand-written bytes set up the locks, odd layouts and damage, and the warnings
 * are read back by redirecting std::cerr. The usual path is to open a store, change it, close it
 * or leave it open, then open a second store on the same path and compare. The later suite reuses
 * the fixture for cases where several handles or outside programs change one file.
 */
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

namespace rollmaze {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Collects what the store writes to stderr while alive.
class StderrCapture {
 public:
  // buffer_ is declared before old_, so it is already constructed when its buffer is handed to
  // std::cerr here. Swapping the two members would pass on the buffer of a stream that does not
  // exist yet.
  StderrCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
  // Puts the old buffer back before buffer_ is destroyed, or std::cerr would write into freed
  // memory. Captures that overlap must end in reverse order.
  ~StderrCapture() { std::cerr.rdbuf(old_); }
  std::string text() const { return buffer_.str(); }
  // Counts newline characters, so a message with no newline at its end adds nothing: "a\nb" counts
  // as 1.
  long lines() const { return std::ranges::count(buffer_.str(), '\n'); }

 private:
  std::ostringstream buffer_;
  std::streambuf* old_;
};

// Binary mode keeps nul bytes and line ends as they are. A file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces earlier content. The temporary stream closes at the end of the statement, so the bytes
// are out before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Another program's access to the same file, with no busy wait of its own.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  // Closing also rolls back a transaction that is still open, which releases its lock.
  ~RawDatabase() { sqlite3_close(db_); }
  // Takes several statements separated by semicolons. SQLite allocates the error text, so it goes
  // back through sqlite3_free, which accepts null when there was no error.
  void Exec(const char* sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
  }
  int64_t Count() {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int64_t count = sqlite3_column_int64(statement, 0);
    // An unfinalized statement would make sqlite3_close refuse and leave the file open.
    sqlite3_finalize(statement);
    return count;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Empty text is refused because all_of is true for an empty range.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// "prefs.sqlite3.damaged-YYYYMMDD-HHMMSS", maybe with "-N".
bool IsDamagedName(std::string_view name) {
  constexpr std::string_view kPrefix = "prefs.sqlite3.damaged-";
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  // The size is tested first, so the fixed offsets after it stay in range: 8 digits, a dash and 6
  // digits make 15 characters.
  if (name.size() < 15 || !AllDigits(name.substr(0, 8)) || name[8] != '-' || !AllDigits(name.substr(9, 6))) {
    return false;
  }
  // After the stamp "-2" passes, while "-" and "-wal" fail, which is what keeps the companion
  // files out of DamagedFiles().
  return name.size() == 15 || (name[15] == '-' && AllDigits(name.substr(16)));
}

// Gives the time in the layout the damaged names use. The fields are zero-padded and run from year
// to second, so comparing two stamps as strings compares them as times.
std::string UtcStampNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "rollmaze-store-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so dir_ can take the name
    // only after the call. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File() const { return dir_ / "prefs.sqlite3"; }

  // The files moved aside next to File(), with their -wal/-shm companions left out.
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (IsDamagedName(entry.path().filename().string())) found.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting makes the result repeatable.
    std::ranges::sort(found);
    return found;
  }

  fs::path dir_;
};

TEST_F(PreferenceStoreTest, ValuesAreServedAtOnceAndSurviveReopening) {
  // Neither folder exists yet, so Open has to create both before it can create the file.
  const fs::path file = dir_ / "new" / "folder" / "prefs.sqlite3";
  // Keys are arbitrary bytes: empty, non-ASCII, and one with a nul inside, which needs its length
  // of 8 given because a plain literal would end at "nul". The values include both ends of the
  // int32_t range.
  const Entries written = {
      {"Totel Amount", 12},
      {"", -1},
      {"ключ 🎲", 3},
      {"max", std::numeric_limits<int32_t>::max()},
      {"min", std::numeric_limits<int32_t>::min()},
      {std::string("nul\0byte", 8), 9},
  };
  {
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), file);
    // Asking with a fallback returns the fallback without creating the key.
    EXPECT_EQ(store->GetInt("LevelID", 7), 7);
    EXPECT_FALSE(store->HasKey("LevelID"));
    for (const auto& [key, value] : written) {
      store->SetInt(key, value);
      EXPECT_EQ(store->GetInt(key, 0), value) << key;
      EXPECT_TRUE(store->HasKey(key)) << key;
    }
    store->SetInt("Totel Amount", 13);
    // A default string_view has a null data pointer, yet it must name the same key as "", so this
    // overwrites the -1 stored above.
    store->SetInt(std::string_view{}, 5);
    store->DeleteKey("max");
    store->DeleteKey("never written");
    EXPECT_EQ(store->GetInt("Totel Amount", 0), 13);
    EXPECT_EQ(store->GetInt("", 0), 5);
    EXPECT_EQ(store->GetInt("max", -7), -7);
  }
  // The first store was destroyed with its block, so what is read now came from the file.
  auto reopened = PreferenceStore::Open(file);
  // All() is sorted by the bytes of the key: empty first, then capitals, then lower case, then the
  // Cyrillic key, whose bytes lie above ASCII. "max" is absent because it was deleted.
  const Entries expected = {
      {"", 5}, {"Totel Amount", 13}, {"min", std::numeric_limits<int32_t>::min()},
      {std::string("nul\0byte", 8), 9}, {"ключ 🎲", 3},
  };
  EXPECT_EQ(reopened->All(), expected);
}

TEST_F(PreferenceStoreTest, DeleteAllPersists) {
  {
    auto store = PreferenceStore::Open(File());
    store->SetInt("sound", 2);
    store->SetInt("music", 3);
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
  }
  auto reopened = PreferenceStore::Open(File());
  EXPECT_TRUE(reopened->All().empty());
  reopened->SetInt("sound", 3);
  // A second handle reads the new value while the first is still open, so the write did not wait
  // for a close.
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("sound", 0), 3);
}

TEST_F(PreferenceStoreTest, OtherHandlesSeeEveryCommittedWrite) {
  auto game = PreferenceStore::Open(File());
  game->SetInt("LevelID", 4);
  auto tool = PreferenceStore::Open(File());
  EXPECT_EQ(tool->GetInt("LevelID", 0), 4);
  tool->SetInt("Rate", 5);
  // This handle was opened before "Rate" was written. Storing its whole memory over the file would
  // lose that key, so the result must hold the writes of both handles.
  game->SetInt("Ads", 1);
  const Entries expected = {{"Ads", 1}, {"LevelID", 4}, {"Rate", 5}};
  EXPECT_EQ(PreferenceStore::Open(File())->All(), expected);
}

TEST_F(PreferenceStoreTest, AKilledProcessLosesNoWrite) {
  // The block runs in a child process. SIGKILL cannot be caught, so no destructor or exit handler
  // gets to flush, and the value survives only if SetInt had already handed it to the file.
  EXPECT_EXIT(
      {
        auto store = PreferenceStore::Open(File());
        store->SetInt("UnlockedLevelTime", 6);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("UnlockedLevelTime", 0), 6);
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreTakesOver) {
  struct Case {
    const char* name;
    std::string garbage;  // written as the file when not empty
    const char* schema;   // otherwise the database made with this
  };
  // The first case is not SQLite at all; its length of 17 is given because the text holds a nul.
  // The other two are valid databases whose prefs cannot serve: one lacks the value column, and
  // one is a view even though its columns have the right names.
  const Case cases[] = {
      {"garbage bytes", std::string("not a database\0\x01\xff", 17) + std::string(5000, 'x'), nullptr},
      {"no value column", "", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, amount INTEGER NOT NULL)"},
      {"view", "", "CREATE VIEW prefs AS SELECT 'LevelID' AS key, 3 AS value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    if (c.schema) {
      RawDatabase raw(File());
      raw.Exec(c.schema);
    } else {
      WriteBytes(File(), c.garbage);
      // A leftover log must move together with its database. Left behind, it would sit beside the
      // fresh file under the name SQLite looks for.
      WriteBytes(dir_ / "prefs.sqlite3-wal", "stale log");
    }
    const std::string original = ReadBytes(File());
    // Stamps taken just before and just after Open bracket the one in the file name, so the check
    // holds even when the second changes in between.
    const std::string before = UtcStampNow();
    StderrCapture errors;
    auto store = PreferenceStore::Open(File());
    const std::string after = UtcStampNow();

    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(store->All().empty());
    const std::vector<fs::path> damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]), original);
    // Taking 15 characters after the prefix leaves out a "-N" ending if there is one.
    const std::string stamp = damaged[0].filename().string().substr(std::string("prefs.sqlite3.damaged-").size(), 15);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    if (!c.schema) {
      EXPECT_EQ(ReadBytes(damaged[0].string() + "-wal"), "stale log");
    }
    // One line has to name both the original path and the place the damaged file went to.
    EXPECT_EQ(errors.lines(), 1) << errors.text();
    EXPECT_NE(errors.text().find(File().string()), std::string::npos) << errors.text();
    EXPECT_NE(errors.text().find(damaged[0].string()), std::string::npos) << errors.text();

    store->SetInt("LevelID", 2);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(File())->GetInt("LevelID", 0), 2);
    // The fresh store opens as a healthy one, so the count of moved files stays at 1.
    EXPECT_EQ(DamagedFiles().size(), 1u);
  }
}

// The rounds can fall within one second and so ask for the same stamp. Comparing the contents as
// sets shows a lost copy: had one overwritten another, fewer than three strings would be kept.
TEST_F(PreferenceStoreTest, RepeatedDamageKeepsEveryCopy) {
  std::set<std::string> originals;
  for (int round = 0; round < 3; ++round) {
    const std::string garbage = "garbage round " + std::to_string(round) + std::string(600, '#');
    WriteBytes(File(), garbage);
    originals.insert(garbage);
    StderrCapture errors;
    EXPECT_TRUE(PreferenceStore::Open(File())->persistent());
  }
  std::set<std::string> kept;
  for (const fs::path& file : DamagedFiles()) kept.insert(ReadBytes(file));
  EXPECT_EQ(kept, originals);
}

// Six of the seven rows cannot be served: 2147483648 and -2147483649 lie one past each end of
// int32_t, and the others have a real, text or blob value or a blob key. Each costs one warning
// line, and the file still holds 7 rows afterwards.
TEST_F(PreferenceStoreTest, UnusableRowsAreSkippedWithAWarningAndLeftInTheFile) {
  {
    RawDatabase raw(File());
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "INSERT INTO prefs VALUES ('ok', 5), ('big', 2147483648), ('small', -2147483649), ('real', 1.5),"
        "  ('text', 'abc'), (x'6869', 3), ('blob', x'01')");
  }
  StderrCapture errors;
  {
    auto store = PreferenceStore::Open(File());
    EXPECT_EQ(store->All(), (Entries{{"ok", 5}}));
    EXPECT_EQ(store->GetInt("big", -1), -1);
  }
  EXPECT_EQ(errors.lines(), 6) << errors.text();
  EXPECT_EQ(RawDatabase(File()).Count(), 7);
}

// A clock the test moves by hand.
struct ManualClock {
  std::chrono::steady_clock::time_point now{};
  // The returned function holds a pointer to this object, so the clock must outlive the store and
  // stay where it is. The test declares it before the store for that reason.
  PreferenceStore::Clock Reader() {
    return [this] { return now; };
  }
  void Advance(double seconds) {
    now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  }
};

TEST_F(PreferenceStoreTest, WritesHeldUpByALockLandOnceItGoes) {
  ManualClock clock;
  auto store = PreferenceStore::Open(File(), clock.Reader());
  store->SetInt("Coins", 0);
  store->SetInt("Old", 1);
  RawDatabase other(File());
  // Opens a new handle for each question, so the answer comes from the file and not from the
  // store's memory; -1 means the key is not there.
  const auto stored = [this](const char* key) { return PreferenceStore::Open(File())->GetInt(key, -1); };
  struct Release {
    const char* how;
    std::function<void(PreferenceStore&)> then;
  };
  // Three events that should flush the held writes. In the second, the clock stops 0.1 s short of
  // kRetrySeconds, where Sync must do nothing, then moves 0.2 s to land 0.1 s past it.
  const Release releases[] = {
      {"the next write", [](PreferenceStore& s) { s.SetInt("Unlocked", 2); }},
      {"a retry a few seconds on",
       [&clock](PreferenceStore& s) {
         clock.Advance(PreferenceStore::kRetrySeconds - 0.1);
         s.Sync();
         EXPECT_EQ(s.pendingCount(), 2u);  // not yet
         clock.Advance(0.2);
         s.Sync();
       }},
      {"the end of the run", [](PreferenceStore& s) { EXPECT_EQ(s.FinishPending(0), 0u); }},
  };
  // Runs on through the rounds as 5, 10 and 15, so a value left from an earlier round cannot pass
  // for the current one.
  int32_t coins = 0;
  for (const Release& release : releases) {
    SCOPED_TRACE(release.how);
    // Takes the write lock at once instead of at the first write, so each change the store makes
    // from here on meets a busy database.
    other.Exec("BEGIN IMMEDIATE");
    StderrCapture errors;
    for (int i = 0; i < 5; ++i) store->SetInt("Coins", ++coins);
    store->DeleteKey("Old");
    store->Sync();  // too soon: nothing tried, nothing said
    EXPECT_EQ(errors.lines(), 1) << errors.text();
    EXPECT_NE(errors.text().find("retried"), std::string::npos) << errors.text();
    // Pending work is counted by key: five writes to "Coins" and one delete of "Old" make 2.
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_EQ(store->GetInt("Coins", 0), coins);
    other.Exec("ROLLBACK");
    release.then(*store);
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(stored("Coins"), coins);
    EXPECT_EQ(stored("Old"), -1);
    EXPECT_NE(errors.text().find("stored"), std::string::npos) << errors.text();
    // Gives the next round an "Old" to delete again.
    store->SetInt("Old", 1);
  }
  // A lock that never goes: the end of the run says what was lost.
  other.Exec("BEGIN IMMEDIATE");
  StderrCapture errors;
  store->SetInt("Coins", coins + 1);
  // The result is the number of keys that could not be stored, here just "Coins". The file keeps
  // the value of the last round, 15.
  EXPECT_EQ(store->FinishPending(0), 1u);
  EXPECT_NE(errors.text().find("lost"), std::string::npos) << errors.text();
  other.Exec("ROLLBACK");
  EXPECT_EQ(stored("Coins"), coins);
}

// Runs `check` in a child process that cannot read the file (an unprivileged user when the tests
// run as root, whom permissions do not stop); returns its exit status.
int AsUserWhoCannotRead(const fs::path& file, const std::function<int()>& check) {
  // mkdtemp makes the folder private to its owner, so it is opened up first. The child must be
  // stopped by the file's own permissions and not by the folder's.
  fs::permissions(file.parent_path(), fs::perms::all);
  fs::permissions(file, fs::perms::none);
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group has to change first, because after setuid the process no longer has the right to
    // change it. Statuses 100 and 101 tell the caller to skip the test.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    std::ifstream probe(file);
    if (probe.good()) _exit(101);  // the file is readable after all: nothing to test
    // _exit leaves without running the exit handlers and buffer flushes the child copied from the
    // test process.
    _exit(check());
  }
  int status = 0;
  // Waits before the permissions come back, or the child might find the file readable. A child
  // killed by a signal yields -1, which matches neither success nor a skip.
  waitpid(child, &status, 0);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftInPlaceUntouched) {
  PreferenceStore::Open(File())->SetInt("Coins", 42);
  const std::string before = ReadBytes(File());
  // Failures recorded in the child do not reach the parent, so the checks are folded into the exit
  // status: 0 when the store is in memory, has said so and reports one unsaved key.
  const int status = AsUserWhoCannotRead(File(), [this] {
    StderrCapture errors;
    auto store = PreferenceStore::Open(File());
    store->SetInt("Coins", 0);
    const bool said = errors.text().find("NOT be saved") != std::string::npos;
    return !store->persistent() && said && store->FinishPending(0) == 1 ? 0 : 1;
  });
  if (status == 100 || status == 101) GTEST_SKIP() << "cannot make a file this user cannot read";
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(DamagedFiles().empty());
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("Coins", 0), 42);
}

TEST_F(PreferenceStoreTest, FallsBackToMemoryWhenNoFileCanBeUsed) {
  WriteBytes(dir_ / "plain-file", "x");
  fs::create_directory(dir_ / "folder");
  // The parent is a plain file, the path itself is a folder, and the path is empty.
  const fs::path paths[] = {dir_ / "plain-file" / "prefs.sqlite3", dir_ / "folder", fs::path()};
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path);
    StderrCapture errors;
    auto store = PreferenceStore::Open(path);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(errors.lines(), 1) << errors.text();
    store->SetInt("music", 2);
    EXPECT_EQ(store->GetInt("music", 0), 2);
    // With an empty path there is no file to miss, so nothing counts as unsaved; the other two
    // report the one key.
    EXPECT_EQ(store->FinishPending(0), path.empty() ? 0u : 1u);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(DamagedFiles().empty());

  auto memory = PreferenceStore::InMemory();
  EXPECT_FALSE(memory->persistent());
  EXPECT_TRUE(memory->path().empty());
  memory->SetInt("b", 2);
  memory->SetInt("a", 1);
  EXPECT_EQ(memory->All(), (Entries{{"a", 1}, {"b", 2}}));
}

}  // namespace
}  // namespace rollmaze

namespace rollmaze {
namespace {

using PreferenceStoreSharing = PreferenceStoreTest;

TEST_F(PreferenceStoreSharing, ChangesOfTwoHandlesComposeAndEachFollowsTheOther) {
  auto game = PreferenceStore::Open(File());
  auto other = PreferenceStore::Open(File());
  EXPECT_EQ(game->AddInt("Totel Amount", 3), 3);
  EXPECT_EQ(other->AddInt("Totel Amount", 3), 6);  // added to what the file holds, not to its memory
  EXPECT_EQ(game->GetInt("Totel Amount", 0), 3);
  game->Sync();
  // Another handle's change shows up at Sync. Until then reads come from this handle's memory,
  // which still held 3.
  EXPECT_EQ(game->GetInt("Totel Amount", 0), 6);

  // A raise taken on a value that moved on does nothing; the delta saturates.
  EXPECT_EQ(other->AddInt("UnlockedLevelStandard", 1, 0), 1);
  // The third argument is the value the caller expects to raise. This handle has not seen the key,
  // but the file already holds 1 and not 0, so nothing is added and the stored 1 comes back.
  EXPECT_EQ(game->AddInt("UnlockedLevelStandard", 1, 0), 1);
  game->SetInt("big", std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(game->AddInt("big", 5), std::numeric_limits<int32_t>::max());

  // Both buy with a balance that pays for one: the second purchase is dropped at its commit.
  StderrCapture errors;
  EXPECT_TRUE(other->Spend("Totel Amount", 5, "Two", 2));
  // Returns true because this handle still remembers 6. The commit finds the 1 that the other
  // purchase left, drops the change and corrects the memory, so a true result does not promise
  // that the purchase stands.
  EXPECT_TRUE(game->Spend("Totel Amount", 5, "Three", 3));
  EXPECT_EQ(game->GetInt("Totel Amount", -1), 1);
  EXPECT_FALSE(game->HasKey("Three"));
  EXPECT_NE(errors.text().find("dropped"), std::string::npos) << errors.text();
  EXPECT_FALSE(game->Spend("Totel Amount", 5, "Four", 4));
  // A negative price would raise the balance, so it is refused.
  EXPECT_FALSE(game->Spend("Totel Amount", -1, "Four", 4));
  const Entries expected = {{"Totel Amount", 1},
                            {"Two", 2},
                            {"UnlockedLevelStandard", 1},
                            {"big", std::numeric_limits<int32_t>::max()}};
  EXPECT_EQ(PreferenceStore::Open(File())->All(), expected);
}

TEST_F(PreferenceStoreSharing, ChangesHeldUpByALockLandOnTheValuesOthersStoredMeanwhile) {
  auto game = PreferenceStore::Open(File());
  game->SetInt("Totel Amount", 10);
  RawDatabase other(File());
  other.Exec("BEGIN IMMEDIATE");
  StderrCapture errors;
  game->AddInt("Totel Amount", 1);
  game->AddInt("Totel Amount", 1);
  // Runs inside the transaction that holds the lock. The two held additions must be replayed as +2
  // on this 100, giving 102; writing back the remembered total would store 12.
  other.Exec("UPDATE prefs SET value = 100 WHERE key = 'Totel Amount'");
  other.Exec("COMMIT");
  EXPECT_EQ(game->FinishPending(0), 0u);
  EXPECT_EQ(game->GetInt("Totel Amount", 0), 102);
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("Totel Amount", 0), 102);
}

TEST_F(PreferenceStoreSharing, NewerLayoutsAreReadAndWrittenThroughKeyAndValue) {
  // The layouts vary one thing or more: extra columns, a nullable or differently typed value, no
  // unique key, other letter case, a second table, a strict table. Without a unique key an upsert
  // on key has no constraint to match, and a TEXT column turns the stored 7 into the text '7',
  // which must still read as a number.
  const char* layouts[] = {
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, changed INTEGER)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INT NOT NULL)",
      "CREATE TABLE prefs(key TEXT NOT NULL, value TEXT NOT NULL)",
      "CREATE TABLE prefs(id INTEGER PRIMARY KEY, Key TEXT UNIQUE, Value NUMERIC CHECK(Value >= 0)) ;"
      "CREATE TABLE history(at INTEGER, what TEXT)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER) STRICT",
  };
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    {
      RawDatabase raw(File());
      raw.Exec(layout);
      raw.Exec("INSERT INTO prefs(key, value) VALUES ('Totel Amount', 7)");
    }
    StderrCapture errors;
    auto store = PreferenceStore::Open(File());
    EXPECT_EQ(store->GetInt("Totel Amount", 0), 7);
    EXPECT_EQ(store->AddInt("Totel Amount", 3), 10);
    store->SetInt("LevelID", 2);
    store.reset();
    auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->All(), (Entries{{"LevelID", 2}, {"Totel Amount", 10}}));
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(errors.text(), "");
  }
}

// On POSIX an open file lives on after its name is removed or taken over, so a handle that did not
// check would keep writing to a file nobody can open by path.
TEST_F(PreferenceStoreSharing, AFileDeletedOrReplacedDuringTheRunTakesTheLaterChanges) {
  struct Case {
    const char* how;
    std::function<void(const fs::path&)> swap;
    int32_t before;  // what the file at the path held before the later change
  };
  const Case cases[] = {
      {"deleted with its log",
       [](const fs::path& file) {
         // The empty suffix stands for the database itself. Removing a name that does not exist is
         // no error, so a missing log does no harm.
         for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
       },
       0},
      {"replaced by another store",
       [](const fs::path& file) {
         const fs::path other = file.parent_path() / "other.sqlite3";
         // The temporary store closes at the end of the statement, before the rename puts its file
         // in place.
         PreferenceStore::Open(other)->SetInt("Totel Amount", 40);
         fs::rename(other, file);
       },
       40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto store = PreferenceStore::Open(File());
    store->SetInt("Totel Amount", 5);
    c.swap(File());
    StderrCapture errors;
    store->AddInt("Totel Amount", 3);
    EXPECT_NE(errors.text().find("deleted or replaced"), std::string::npos) << errors.text();
    // The remembered 5 is given up and the addition applies to what the path now holds: 0 + 3 = 3
    // after the deletion, 40 + 3 = 43 after the replacement.
    EXPECT_EQ(store->GetInt("Totel Amount", 0), c.before + 3);
    EXPECT_EQ(store->FinishPending(0), 0u);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(File())->GetInt("Totel Amount", 0), c.before + 3);
  }
}

}  // namespace
}  // namespace rollmaze
