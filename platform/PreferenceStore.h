#pragma once
// PreferenceStore: the game's persistent map from text keys to 32-bit signed integers.
//
// Backed by one SQLite file with a single table
// prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL). Every row is loaded at open and
// reads are served from memory; every write goes to memory at once and is committed (WAL,
// synchronous=FULL) before the call returns, so a killed process loses nothing it had written.
// A write that cannot be committed (another process holds the lock, a full disk) waits no more
// than kWriteWaitMs: it stays pending and is committed with the next write, by RetryPending every
// kRetrySeconds, or by FinishPending at the end of the run, so nothing is lost once the cause goes.
// Game thread only. Problems are reported on stderr; nothing here throws.

#include <cstdint>
#include <filesystem>
#include <chrono>
#include <map>
#include <set>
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
  static constexpr int kWriteWaitMs = 1;
  static constexpr double kRetrySeconds = 3;

  // Opens or creates the store at path, creating its parent folder if missing. A file that is not
  // a database, fails its integrity check or has a prefs table of another shape is moved aside (with its -wal and -shm files) to "<path>.damaged-YYYYMMDD-HHMMSS" (UTC, "-N"
  // added when taken), one line naming both paths goes to stderr, and an empty store is created at
  // path. When no usable file can be had (empty path, a folder at path, a missing folder that
  // cannot be made, a file that cannot be opened - no permission, a lock held past the busy
  // timeout -, a failed move) the file is left as it is, the store keeps its values in memory only,
  // persistent() is false, and one line on stderr says why and that progress will not be saved. Rows whose key is not text or whose value is not an integer in int32 range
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
  // Stores the value in memory, then commits it to the file with every change still pending. A
  // failed commit (disk full, read-only file, lock held by another process) keeps the changes
  // pending; the first failure of a row of them is reported on stderr, and so is their landing.
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key) const;
  // Removes the key from memory and the file; an absent key is no error. Failures as for SetInt.
  void DeleteKey(std::string_view key);
  // Removes every row, skipped ones included. Failures as for SetInt.
  void DeleteAll();
  // Every usable entry, sorted by the key's bytes.
  std::vector<std::pair<std::string, int32_t>> All() const;

  // Commits the pending changes when there are some and the last attempt is kRetrySeconds old.
  // Cheap when nothing is pending; Game calls it every frame.
  void RetryPending();
  // The end of a run: one last commit of the pending changes, waiting up to waitMs for a lock,
  // with the outcome on stderr. Returns how many changed keys never reached the file (also those
  // of a store that fell back to memory; always 0 for InMemory()).
  size_t FinishPending(int waitMs);
  // Changed keys not yet in the file.
  size_t pendingCount() const { return pending_.size() + (clearAll_ ? 1 : 0); }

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
  // Marks a key changed and commits what is pending.
  void Changed(std::string_view key);
  // Commits every pending change in one transaction; empty on success, otherwise SQLite's message.
  std::string CommitPending();
  void TryCommit();

  std::filesystem::path path_;
  std::map<std::string, int32_t, std::less<>> values_;
  // Keys changed since the last commit (deleted when absent from values_), and whether every row
  // is to go first.
  std::set<std::string, std::less<>> pending_;
  bool clearAll_ = false;
  bool reportedPending_ = false;
  std::chrono::steady_clock::time_point lastAttempt_{};
  // Statements are declared after the connection so that they are finalized before it closes.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
};

}  // namespace rollmaze
