/*
 * Keeps integer preferences in a map and writes each change through to an SQLite file. Open checks
 * and loads the file, moves a damaged one aside and starts afresh, or falls back to a store that
 * lives in memory only. Reads are answered from the map alone. A change updates the map, notes the
 * key in pending_ and tries to commit; the commit takes each noted key's current value from the
 * map, so a failed write loses nothing and can be repeated by RetryPending or, at the end,
 * FinishPending.
 */
#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

namespace rollmaze {
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, int32_t, std::less<>>;

// The result of one step of opening: ready when problem is empty.
struct Verdict {
  std::string problem;
  bool damaged = false;  // the file itself is at fault and is to be moved aside
  bool ready() const { return problem.empty(); }
};

// `rollmaze prefs` may hold the file for a moment from another process. Opening is before the
// first frame and may wait that long; a write waits kWriteWaitMs.
constexpr int kOpenWaitMs = 2000;
// What SQLite appends to the database's name for its write-ahead log and that log's shared-memory
// index.
constexpr std::string_view kSidecars[] = {"-wal", "-shm"};

void Report(const std::string& line) { std::cerr << "PreferenceStore: " << line << '\n'; }

// Keys come from the file or the caller; control bytes would garble the terminal.
std::string Printable(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control bytes.
    const auto byte = static_cast<unsigned char>(c);
    // A tab becomes \x09 and a quote \x22. The backslash is escaped as well, so an escape in the
    // output cannot be confused with the same characters in the key.
    if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Streaming a path puts it in double quotes, so spaces in it stay visible in a message.
std::string Describe(const fs::path& path) {
  std::ostringstream out;
  out << path;
  return out.str();
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// symlink_status does not follow links, so a dangling link counts as taken too. A status that
// cannot be read counts as free.
bool Taken(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Appends to the whole name and leaves the extension alone: prefs.db becomes prefs.db-wal.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.native() + std::string(suffix));
}

// A name is free only when all three are, or a rename could replace the log of an earlier damaged
// file.
bool TakenWithSidecars(const fs::path& path) {
  return Taken(path) || Taken(WithSuffix(path, kSidecars[0])) || Taken(WithSuffix(path, kSidecars[1]));
}

// Moves the damaged file and its WAL sidecars aside; a WAL left behind would be replayed into the
// new database. Returns the new name, or an empty path with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
  const fs::path base = WithSuffix(file, ".damaged-" + UtcStamp());
  fs::path target = base;
  // Numbers are added to base, not to the last try, so the names end in -1, then -2, and not in
  // -1-2.
  for (int n = 1; TakenWithSidecars(target); ++n) target = WithSuffix(base, "-" + std::to_string(n));
  std::error_code ec;
  // The database goes first. The shared error code stops the remaining renames once one has
  // failed.
  fs::rename(file, target, ec);
  for (const std::string_view sidecar : kSidecars) {
    if (!ec && Taken(WithSuffix(file, sidecar))) {
      fs::rename(WithSuffix(file, sidecar), WithSuffix(target, sidecar), ec);
    }
  }
  if (!ec) return target;
  error = ec.message();
  return {};
}

// Empty when a database file may be opened at path; otherwise why not.
std::string PathProblem(const fs::path& path) {
  if (path.empty()) return "no path given";
  std::error_code ec;
  // A bare file name has no parent and needs no folder made.
  if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec)) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create its folder: " + ec.message();
  }
  // status follows links, so a link to a regular file passes. So does a missing file, which SQLite
  // will create.
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return "it is not a regular file";
  return {};
}

// A lock held too long, a failing disk or a file that cannot be opened (permissions, a missing
// folder) is no fault of the file: only these codes move it aside.
Verdict Failure(sqlite3* db, int rc, std::string_view step) {
  // The low byte of an extended code is its primary code: 267, a special case of SQLITE_CORRUPT,
  // gives 11, which is SQLITE_CORRUPT itself.
  const int primary = rc & 0xff;
  // There is no connection to ask when opening could not even allocate one; the code's general
  // text serves then.
  return {std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
          primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB};
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The byte count keeps zero bytes inside the text, and NULL becomes an empty string. The count
  // is asked for after the text, since fetching the text may convert the value.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs one statement and hands each row to onRow, which returns an empty string to go on or the
// reason the file is damaged.
template <class OnRow>
Verdict Query(sqlite3* db, const char* sql, std::string_view step, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  // Finalizes the statement on each way out, after the returned Verdict has copied SQLite's
  // message.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) return Failure(db, rc, step);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (std::string damage = onRow(raw); !damage.empty()) return {std::move(damage), true};
  }
  // The loop also ends on errors such as a lock or a corrupt page; only SQLITE_DONE means that all
  // rows were seen.
  if (rc != SQLITE_DONE) return Failure(db, rc, step);
  return {};
}

Verdict CheckIntegrity(sqlite3* db) {
  return Query(db, "PRAGMA quick_check", "integrity check", [](sqlite3_stmt* row) {
    const std::string verdict = ColumnText(row, 0);
    // A sound file gives the single row "ok". Otherwise the first problem listed is enough to
    // stop.
    return verdict == "ok" ? std::string() : "integrity check failed: " + verdict;
  });
}

// A missing prefs table is fine (it is created); one of another shape is damage.
Verdict CheckTableShape(sqlite3* db) {
  // SQLite compares table names without regard to case, so a view called PREFS would be in the way
  // just as well.
  const Verdict kind = Query(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", "schema",
                             [](sqlite3_stmt* row) {
                               const std::string type = ColumnText(row, 0);
                               return type == "table" ? std::string() : "prefs is a " + type + ", not a table";
                             });
  if (!kind.ready()) return kind;
  struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
  };
  // The last number is the column's place in the primary key, counted from 1; 0 means it is not
  // part of it.
  static constexpr Column kExpected[] = {{"key", "TEXT", 1, 1}, {"value", "INTEGER", 1, 0}};
  constexpr std::string_view kWrongShape = "the prefs table has another shape";
  size_t count = 0;
  const Verdict columns = Query(
      db, "SELECT lower(name), upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
      "schema", [&count, kWrongShape](sqlite3_stmt* row) {
        // The count is tested first, so a third column is reported as damage without reading past
        // kExpected.
        const bool expected = count < std::size(kExpected) && ColumnText(row, 0) == kExpected[count].name &&
                              ColumnText(row, 1) == kExpected[count].type &&
                              sqlite3_column_int(row, 2) == kExpected[count].notNull &&
                              sqlite3_column_int(row, 3) == kExpected[count].primaryKey;
        ++count;
        return expected ? std::string() : std::string(kWrongShape);
      });
  // Surplus or wrong columns fail in the callback above; this catches a table that ends early,
  // with one column. A count of 0 means there is no table yet.
  if (columns.ready() && count != 0 && count != std::size(kExpected)) return {std::string(kWrongShape), true};
  return columns;
}

// Rows the game cannot use stay in the file untouched; each is reported once.
Verdict LoadRows(sqlite3* db, const fs::path& path, Values& values) {
  const std::string where = Describe(path);
  return Query(db, "SELECT key, value FROM prefs", "load", [&values, &where](sqlite3_stmt* row) {
    // TEXT affinity turns numbers into text but leaves blobs alone, so a blob key can turn up
    // here.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      Report("skipped a row of " + where + " whose key is not text");
      return std::string();
    }
    std::string key = ColumnText(row, 0);
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    // 2147483648 is one above the largest int32_t and is skipped; the cast below would wrap it to
    // a negative number.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
      Report("skipped the row " + Printable(key) + " of " + where + ": its value is not a 32-bit integer");
      return std::string();
    }
    values.emplace(std::move(key), static_cast<int32_t>(value));
    return std::string();
  });
}

bool BindKey(sqlite3_stmt* statement, std::string_view key) {
  // An empty view may carry no pointer, which SQLite would bind as NULL.
  const char* text = key.empty() ? "" : key.data();
  // SQLITE_STATIC makes no copy: the key's bytes must stay in place until Run has cleared the
  // binding.
  return sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Runs a bound write and readies the statement for the next; SQLite's message on failure.
std::string Run(sqlite3_stmt* statement, bool bound) {
  std::string problem;
  // The message is read before the reset, since later calls on the connection may replace it.
  if (!bound || sqlite3_step(statement) != SQLITE_DONE) problem = sqlite3_errmsg(sqlite3_db_handle(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return problem;
}

std::string Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
}

std::string Changes(size_t count) { return std::to_string(count) + (count == 1 ? " change" : " changes"); }

}  // namespace

// sqlite3_close_v2 puts off the real close until the last statement is finalized, so the order in
// which the members are destroyed does not matter.
void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceStore::PreferenceStore(fs::path path) : path_(std::move(path)) {}
// Nothing is committed here: changes still pending are gone unless FinishPending stored them
// before.
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  // The empty path marks a store that is not meant to be saved, and FinishPending reports no loss
  // for it.
  return std::unique_ptr<PreferenceStore>(new PreferenceStore({}));
}

// Returns a store in every case, never null; when the file cannot be used, the store has no
// connection and works from the map.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& path) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path));
  const std::string where = Describe(path);
  const std::string memoryOnly = "; progress will NOT be saved in this run";
  if (const std::string problem = PathProblem(path); !problem.empty()) {
    Report("cannot keep preferences at " + where + ": " + problem + memoryOnly);
    return store;
  }
  bool damaged = false;
  const std::string first = store->Attach(damaged);
  if (first.empty()) return store;
  // The connection must be closed before the file is renamed, and rows read before the failure
  // must not linger in the map.
  store->Detach();
  if (!damaged || !Taken(path)) {
    Report("cannot use " + where + " (" + first + ")" + memoryOnly);
    return store;
  }
  std::string error;
  const fs::path aside = MoveAside(path, error);
  if (aside.empty()) {
    Report(where + " is damaged (" + first + ") and cannot be moved aside (" + error + ")" + memoryOnly);
    return store;
  }
  Report(where + " is damaged (" + first + "); moved it to " + Describe(aside) + " and started an empty store");
  // One more try, on a new file. Whatever fails now leads to memory only, so the file is not moved
  // aside a second time.
  if (const std::string second = store->Attach(damaged); !second.empty()) {
    store->Detach();
    Report("cannot create " + where + " (" + second + ")" + memoryOnly);
  }
  return store;
}

// Opens, checks, sets up and loads, in that order, so that nothing is created or switched to WAL
// in a file that has not passed the checks. Returns an empty string on success. On failure it
// leaves behind what it had opened or loaded, and the caller must Detach.
std::string PreferenceStore::Attach(bool& damaged) {
  const auto fail = [&damaged](Verdict verdict) {
    damaged = verdict.damaged;
    return std::move(verdict.problem);
  };
  std::error_code ec;
  // An absolute name is never taken by SQLite for a URI or ":memory:".
  const fs::path file = fs::absolute(path_, ec);
  if (ec) return fail({ec.message()});
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a connection even when opening fails; it is owned at once so that it
  // gets closed, and Failure reads its message.
  db_.reset(raw);
  if (opened != SQLITE_OK) return fail(Failure(raw, opened, "open"));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpenWaitMs);
  // Closing would checkpoint the WAL into a file about to be moved aside, and delete the WAL.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (Verdict integrity = CheckIntegrity(raw); !integrity.ready()) return fail(std::move(integrity));
  if (Verdict shape = CheckTableShape(raw); !shape.ready()) return fail(std::move(shape));
  // The file passed both checks, so closing may fold the WAL into it as usual.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // In WAL mode, FULL syncs the log at each commit, so a stored change survives a power cut.
  const char* setup =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
  if (const int rc = sqlite3_exec(raw, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return fail(Failure(raw, rc, "setup"));
  }
  const std::pair<const char*, Statement*> statements[] = {
      {"INSERT INTO prefs(key,value) VALUES(?,?) ON CONFLICT(key) DO UPDATE SET value=excluded.value", &upsert_},
      {"DELETE FROM prefs WHERE key=?", &delete_},
      {"DELETE FROM prefs", &deleteAll_},
  };
  for (const auto& [sql, into] : statements) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // Handed over before the test; a failed prepare leaves a null statement, which is fine to
    // reset.
    into->reset(statement);
    if (rc != SQLITE_OK) return fail(Failure(raw, rc, "prepare"));
  }
  if (Verdict rows = LoadRows(raw, path_, values_); !rows.ready()) return fail(std::move(rows));
  sqlite3_busy_timeout(raw, PreferenceStore::kWriteWaitMs);
  return {};
}

void PreferenceStore::Detach() {
  // Statements go before the connection they belong to.
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
  values_.clear();
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  // Looking first avoids building a string for a key that is already there.
  if (const auto found = values_.find(key); found != values_.end()) {
    found->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  Changed(key);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  // Queued even if the map lacks the key: the file may hold a row that LoadRows skipped, and this
  // removes it.
  Changed(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Keys noted so far no longer matter once the table is emptied; keys changed from now on are
  // written after the clearing.
  pending_.clear();
  clearAll_ = true;
  TryCommit();
}

// Only the key is noted, not the value: if a key is set to 1 and then to 2 while the file is
// locked, one row is written, with 2.
void PreferenceStore::Changed(std::string_view key) {
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
  TryCommit();
}

std::string PreferenceStore::CommitPending() {
  sqlite3* db = db_.get();
  // Takes the write lock at the start, so a wait for another process happens here and not halfway
  // through the changes.
  std::string problem = Exec(db, "BEGIN IMMEDIATE");
  if (!problem.empty()) return problem;
  // Clearing comes first, or it would wipe rows set after DeleteAll.
  if (clearAll_) problem = Run(deleteAll_.get(), true);
  for (auto key = pending_.begin(); problem.empty() && key != pending_.end(); ++key) {
    const auto found = values_.find(*key);
    // The map decides: a key it still holds is written, one it lacks is deleted.
    sqlite3_stmt* statement = found != values_.end() ? upsert_.get() : delete_.get();
    const bool bound = BindKey(statement, *key) &&
                       (found == values_.end() || sqlite3_bind_int(statement, 2, found->second) == SQLITE_OK);
    problem = Run(statement, bound);
  }
  if (problem.empty()) problem = Exec(db, "COMMIT");
  if (!problem.empty()) {
    // A failed statement or COMMIT can leave the transaction open, and the next BEGIN would then
    // fail. pending_ and clearAll_ stay set for another try.
    Exec(db, "ROLLBACK");
    return problem;
  }
  pending_.clear();
  clearAll_ = false;
  return {};
}

void PreferenceStore::TryCommit() {
  if (!db_ || pendingCount() == 0) return;
  // Noted for each attempt, also those made by a change, so RetryPending counts from the latest
  // one.
  lastAttempt_ = std::chrono::steady_clock::now();
  // Counted now because a successful commit empties pending_.
  const size_t count = pendingCount();
  if (const std::string problem = CommitPending(); !problem.empty()) {
    // One line per outage: the flag stays up through further failures and falls with the next
    // success.
    if (!std::exchange(reportedPending_, true))
      Report("could not write to " + Describe(path_) + " (" + problem + "); " + Changes(count) +
             " kept and retried every " + std::to_string(int(kRetrySeconds)) + " s");
    return;
  }
  if (std::exchange(reportedPending_, false)) Report("stored " + Changes(count) + " that were pending in " + Describe(path_));
}

void PreferenceStore::RetryPending() {
  if (pendingCount() == 0 || !db_) return;
  // The steady clock keeps the interval right when the system time is changed.
  if (std::chrono::steady_clock::now() - lastAttempt_ >= std::chrono::duration<double>(kRetrySeconds)) TryCommit();
}

// A last try with the caller's own waiting time. Returns how many changes were not stored, 0 when
// there is nothing to lose.
size_t PreferenceStore::FinishPending(int waitMs) {
  const size_t count = pendingCount();
  if (count == 0 || path_.empty()) return 0;
  if (!db_) {
    Report(Changes(count) + " of this run could not be saved: there is no usable file at " + Describe(path_));
    return count;
  }
  sqlite3_busy_timeout(db_.get(), waitMs);
  const std::string problem = CommitPending();
  // Restored on failure too, so later writes wait their usual time.
  sqlite3_busy_timeout(db_.get(), kWriteWaitMs);
  if (!problem.empty()) {
    Report(Changes(count) + " could not be stored in " + Describe(path_) + " (" + problem + ") and are lost");
    return count;
  }
  Report("stored " + Changes(count) + " that were pending in " + Describe(path_));
  reportedPending_ = false;
  return 0;
}

// A copy in the map's order, sorted by key.
std::vector<std::pair<std::string, int32_t>> PreferenceStore::All() const { return {values_.begin(), values_.end()}; }

// False for an in-memory store and also after Open had to give up on the file.
bool PreferenceStore::persistent() const { return db_ != nullptr; }

const fs::path& PreferenceStore::path() const { return path_; }

}  // namespace rollmaze
