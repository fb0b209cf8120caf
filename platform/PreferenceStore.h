#pragma once
// PreferenceStore: the game's persistent map from text keys to 32-bit signed integers.
//
// Backed by one SQLite file whose table prefs has the columns key and value; the game creates
// prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL), and a newer layout (more tables or
// columns, other types or constraints) is read and written through those two columns. Reads are
// served from memory, which follows what other processes commit (SQLite's data_version, checked by
// Sync and inside every write). Every change is kept as what it does (set, add, spend), applied to
// memory at once and committed (WAL, synchronous=FULL) against the file's current values before the
// call returns, so that two games and `rollmaze prefs` on one folder lose none of each other's
// changes, and a killed process loses nothing it had written. A change that cannot be committed
// (another process holds the lock, a full disk, a store busy since the start) waits no more than
// kWriteWaitMs: it stays pending and is committed with the next change, by Sync every
// kRetrySeconds, or by FinishPending at the end of the run. A file deleted or replaced during the
// run is noticed at the next commit, which goes into the file then at the path (created when
// missing). Game thread only. Problems are reported on stderr; nothing here throws.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PreferenceChange.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rollmaze {

class PreferenceStore {
 public:
  static constexpr int kWriteWaitMs = 1;
  static constexpr double kRetrySeconds = 3;
  // The time retries are measured on; tests pass their own.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Opens or creates the store at path, creating its parent folder if missing. A file that is not
  // a database, fails its integrity check, or whose prefs is not a table with key and value columns
  // is moved aside (with its -wal and -shm files) to "<path>.damaged-YYYYMMDD-HHMMSS" (UTC, "-N"
  // added when taken), one line naming both paths goes to stderr, and an empty store is created at
  // path. A file busy past the open wait (another process holds it exclusively) is attached by a
  // later Sync or FinishPending, once free; the changes made meanwhile then land on its values.
  // When no usable file can be had (empty path, a folder or other non-file at path, a missing
  // folder that cannot be made, a file that cannot be opened, a failed move) the file is left as it
  // is, the store keeps its values in memory only, persistent() is false, and one line on stderr
  // says why and that progress will not be saved. Rows whose key is not text or whose value is not
  // a 32-bit integer (an integer, or a whole number as text or real) are left in the file
  // untouched, ignored, and reported on stderr one line each.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& path, Clock clock = {});
  // A store that lives in memory only; path() is empty.
  static std::unique_ptr<PreferenceStore> InMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The stored value, or defaultValue when the key was never written. Any key is valid, including
  // the empty string and any bytes.
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  // Stores the value (whatever another process stored before). A failed commit (disk full,
  // read-only file, lock held by another process) keeps the change pending; the first failure of
  // a row of them is reported on stderr, and so is their landing.
  void SetInt(std::string_view key, int32_t value);
  // Adds delta to the value (0 when never written), saturating at the int32 range, on the value
  // the file holds when it is committed; with onlyIf, only when that value equals *onlyIf (nothing
  // happens otherwise). Returns the value in memory afterwards. Failures as for SetInt.
  int32_t AddInt(std::string_view key, int32_t delta, std::optional<int32_t> onlyIf = std::nullopt);
  // Takes price (0 or more) from balanceKey and writes boughtValue under boughtKey, together and
  // only when the balance is at least price: first in memory (false, nothing changed, when not),
  // then again on the file's balance at commit, where a balance spent meanwhile drops the purchase.
  bool Spend(std::string_view balanceKey, int32_t price, std::string_view boughtKey, int32_t boughtValue);
  bool HasKey(std::string_view key) const;
  // Removes the key from memory and the file; an absent key is no error. Failures as for SetInt.
  void DeleteKey(std::string_view key);
  // Removes every row, skipped ones included. Failures as for SetInt.
  void DeleteAll();
  // Every usable entry, sorted by the key's bytes.
  std::vector<std::pair<std::string, int32_t>> All() const;

  // Reads the file again when another process committed to it; once the last attempt is
  // kRetrySeconds old, attaches a store busy since the start and commits the pending changes.
  // Cheap when nothing changed; Game calls it every frame. In a browser no other process can
  // commit: only the retries are left.
  void Sync();
  // The end of a run: one last commit of the pending changes, waiting up to waitMs for a lock,
  // with the outcome on stderr. Returns how many changes never reached the file (also those of a
  // store that fell back to memory; always 0 for InMemory()).
  size_t FinishPending(int waitMs);
  // Changes not yet in the file.
  size_t pendingCount() const { return pending_.size(); }

  // True while changes reach a file, or will once a store busy since the start is free.
  bool persistent() const;
  // The path given to Open (kept even when the store fell back to memory); empty for InMemory().
  const std::filesystem::path& path() const;

  // A file's identity, to notice the store deleted or replaced.
  struct FileId {
    uint64_t device = 0, inode = 0;
    bool operator==(const FileId&) const = default;
  };

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  PreferenceStore(std::filesystem::path path, Clock clock);
  // Opens, checks and loads the file, moving a damaged one aside; says on stderr why not.
  // Returns false when the store stays without a file (waiting_ is set when only a lock is why).
  bool Connect(int waitMs, bool atStart);
  // Opens and checks the file and loads its rows. Returns an empty string when ready, otherwise the
  // problem, with damaged set when the file itself is at fault and should be moved aside and busy
  // when a lock is why.
  std::string Attach(int waitMs, bool& damaged, bool& busy);
  std::string Prepare();
  void Detach();
  // Reads every usable row into stored_ when another connection committed since the last read.
  std::string Reload(bool always);
  // Applies a change to memory and commits what is pending.
  void Change(PreferenceChange change);
  // Commits every pending change in one transaction on the file's current values; empty on
  // success, otherwise SQLite's message.
  std::string CommitPending();
  std::string WriteDifferences(const PreferenceValues& next, const std::set<std::string, std::less<>>& touched,
                               bool clearFirst);
  // True when the file at path_ is still the one attached.
  bool SameFile() const;
  // The file was deleted or replaced: attach whatever is at path_ now.
  void Reattach();
  void TryCommit();
  void Follow();

  std::filesystem::path path_;
  Clock clock_;
  PreferenceValues stored_;  // the file's usable rows as last read
  PreferenceValues values_;  // stored_ with the pending changes applied
  std::vector<PreferenceChange> pending_;
  bool waiting_ = false;  // busy since the start: not attached yet
  bool reportedPending_ = false;
  int64_t dataVersion_ = -1;
  std::optional<FileId> fileId_;          // of the attached file
  std::optional<FileId> sidecarIds_[2];   // of its -wal and -shm files
  std::chrono::steady_clock::time_point lastAttempt_{};
  // Statements are declared after the connection so that they are finalized before it closes.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement version_, load_, update_, insert_, delete_, deleteAll_;
};

}  // namespace rollmaze
