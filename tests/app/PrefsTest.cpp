// `rollmaze prefs`: set, get, list and reset round-trip through the SQLite file the game uses.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

// Runs the `prefs` subcommand as a user would, one process per call, and checks it by two routes:
// its own output and exit status, and the rows read directly from the database with SQLite.
// Successive calls share only the data folder, so a value one call sets and a later one prints
// must have gone through the file.
class Prefs : public AppTest {
 protected:
  // Puts the subcommand and the test's data folder ahead of the arguments: {"get", "ads"} runs as
  // `prefs --data-dir <folder> get ads`.
  ProcessResult Tool(std::vector<std::string> args) {
    args.insert(args.begin(), {"prefs", "--data-dir", path("data").string()});
    return RunRollmaze(args);
  }
  // The table's rows, read straight from the file.
  std::map<std::string, long long> Rows() {
    std::map<std::string, long long> rows;
    sqlite3* db = nullptr;
    // Opened read-only, SQLite does not create a missing file, so this check fails if the tool
    // wrote none.
    EXPECT_EQ(sqlite3_open_v2(path("data/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK)
      while (sqlite3_step(statement) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = sqlite3_column_int64(statement, 1);
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
  }
};

TEST_F(Prefs, SetGetListAndResetRoundTripThroughTheFile) {
  EXPECT_EQ(Tool({"set", "Totel Amount", "120"}).status, 0);
  EXPECT_EQ(Tool({"set", "sound", "2"}).status, 0);
  EXPECT_EQ(Tool({"set", "sound", "3"}).status, 0);  // overwrites
  // The lowest 32-bit value, under a key with a real tab in it.
  EXPECT_EQ(Tool({"set", "odd\tkey", "-2147483648"}).status, 0);
  EXPECT_EQ(Rows(),
            (std::map<std::string, long long>{{"Totel Amount", 120}, {"sound", 3}, {"odd\tkey", -2147483648LL}}));

  ProcessResult got = Tool({"get", "Totel Amount"});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, "120\n");
  // The key's own tab is listed as a backslash and a t, so the one real tab on a line always parts
  // key from value. The order is by byte, capitals first.
  EXPECT_EQ(Tool({"list"}).out, "Totel Amount\t120\nodd\\tkey\t-2147483648\nsound\t3\n");

  EXPECT_EQ(Tool({"reset"}).status, 0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Tool({"list"}).out, "");
}

TEST_F(Prefs, ListWritesNoByteATerminalWouldObey) {
  // Backslashes are doubled so that a key spelling out an escape cannot be mistaken for the
  // control byte itself. Valid UTF-8 text such as the last key passes unchanged.
  const std::pair<std::string, std::string> keys[] = {
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},  // sets a terminal's title
      {"\x1b[2J", "\\x1b[2J"},                     // clears its screen
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},            // the same, as one C1 character
      {"back\\slash\r", "back\\\\slash\\r"},
      {"\x7f\xff", "\\x7f\\xff"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  std::string expected;
  for (const auto& [key, shown] : keys) {
    ASSERT_EQ(Tool({"set", key, "1"}).status, 0) << shown;
    expected += shown + "\t1\n";
  }
  std::vector<std::string> listed = Lines(Tool({"list"}).out);
  // Both sides are sorted, as only the spelling of the lines matters here.
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> wanted = Lines(expected);
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(listed, wanted);
}

TEST_F(Prefs, MissingKeyAndBadValuesChangeNothing) {
  ASSERT_EQ(Tool({"set", "Ads", "1"}).status, 0);
  ProcessResult missing = Tool({"get", "ads"});  // keys are exact: case counts
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("'ads'"), std::string::npos) << missing.err;
  // The two long numbers lie one beyond each end of the 32-bit range.
  for (const char* bad : {"x", "1.5", "2147483648", "-2147483649", ""}) {
    ProcessResult r = Tool({"set", "Ads", bad});
    EXPECT_EQ(r.status, 2) << bad;
  }
  EXPECT_EQ(Rows(), (std::map<std::string, long long>{{"Ads", 1}}));
}

TEST_F(Prefs, DataDirMayComeBeforeTheSubcommandAndIsCreated) {
  ProcessResult r = RunRollmaze({"--data-dir", path("new/folder").string(), "prefs", "set", "LevelID", "4"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Reads back with the option in its other place, which shows that both orders reach the same
  // folder.
  EXPECT_EQ(RunRollmaze({"prefs", "--data-dir", path("new/folder").string(), "get", "LevelID"}).out, "4\n");
}

TEST_F(Prefs, UnwritableStoreFailsWithStatusOne) {
  // A plain file stands where the data folder should be, so the store cannot be opened inside it.
  WriteFile(path("file"), "not a folder");
  ProcessResult r = RunRollmaze({"prefs", "--data-dir", path("file").string(), "set", "Ads", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace rollmaze
