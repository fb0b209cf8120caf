#pragma once
// PreferenceStore: the game's persistent map from text keys to 32-bit signed integers.
//
// Backed by one SQLite file with a single table
// prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL). Every row is loaded at open and
// reads are served from memory; every write goes to memory at once and is committed (WAL,
// synchronous=FULL) before the call returns, so a killed process loses nothing it had written.
// Game thread only. Problems are reported on stderr; nothing here throws.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rollmaze {

class PreferenceStore {
 public:
  // Opens or creates the store at path, creating its parent folder if missing. A file that cannot
  // be opened, is not a database, fails its integrity check or has a prefs table of another shape
  // is moved aside (with its -wal and -shm files) to "<path>.damaged-YYYYMMDD-HHMMSS" (UTC, "-N"
  // added when taken), one line naming both paths goes to stderr, and an empty store is created at
  // path. When no usable file can be had (empty path, a folder at path, a lock held past the busy
  // timeout, a failed move) the store keeps its values in memory only, persistent() is false, and
  // stderr says why. Rows whose key is not text or whose value is not an integer in int32 range
  // are left in the file untouched, ignored, and reported on stderr one line each.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& path);
  // A store that lives in memory only; path() is empty.
  static std::unique_ptr<PreferenceStore> InMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The stored value, or defaultValue when the key was never written. Any key is valid, including
  // the empty string and any bytes.
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  // Stores the value in memory, then commits it to the file. A failed commit (disk full, read-only
  // file, lock held by another process) is reported on stderr; the value stays in memory.
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key) const;
  // Removes the key from memory and the file; an absent key is no error. Failures as for SetInt.
  void DeleteKey(std::string_view key);
  // Removes every row, skipped ones included. Failures as for SetInt.
  void DeleteAll();
  // Every usable entry, sorted by the key's bytes.
  std::vector<std::pair<std::string, int32_t>> All() const;

  // True while writes reach a file.
  bool persistent() const;
  // The path given to Open (kept even when the store fell back to memory); empty for InMemory().
  const std::filesystem::path& path() const;

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  explicit PreferenceStore(std::filesystem::path path);
  // Opens and checks the file and loads its rows. Returns an empty string when ready, otherwise the
  // problem, with damaged set when the file itself is at fault and should be moved aside.
  std::string Attach(bool& damaged);
  void Detach();

  std::filesystem::path path_;
  std::map<std::string, int32_t, std::less<>> values_;
  // Statements are declared after the connection so that they are finalized before it closes.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
};

}  // namespace rollmaze
