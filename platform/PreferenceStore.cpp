#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

namespace rollmaze {
namespace fs = std::filesystem;

namespace {

using Values = PreferenceValues;
using Keys = std::set<std::string, std::less<>>;

// The result of one step of opening: ready when problem is empty.
struct Verdict {
  std::string problem;
  bool damaged = false;  // the file itself is at fault and is to be moved aside
  bool busy = false;     // another process holds a lock on it
  bool ready() const { return problem.empty(); }
};

// `rollmaze prefs` may hold the file for a moment from another process. Opening is before the
// first frame and may wait that long; a write, or attaching during the run, waits kWriteWaitMs.
constexpr int kOpenWaitMs = 2000;
constexpr std::string_view kMemoryOnly = "; progress will NOT be saved in this run";
constexpr std::string_view kSidecars[] = {"-wal", "-shm"};
// A browser page's files are its own (the browser's storage is read once, at the start): nothing
// else commits to them there, and asking SQLite whether anything did costs every frame.
#ifdef __EMSCRIPTEN__
constexpr bool kOthersCommit = false;
#else
constexpr bool kOthersCommit = true;
#endif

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
  const int primary = rc & 0xff;
  return {std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
          primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB, primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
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

// A missing prefs table is fine (it is created); anything else named prefs, or a table without
// key and value columns, is damage. Other columns, types and constraints are a newer layout.
Verdict CheckTableShape(sqlite3* db) {
  const Verdict kind = Query(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", "schema",
                             [](sqlite3_stmt* row) {
                               const std::string type = ColumnText(row, 0);
                               return type == "table" ? std::string() : "prefs is a " + type + ", not a table";
                             });
  if (!kind.ready()) return kind;
  size_t columns = 0, found = 0;
  const Verdict shape = Query(db, "SELECT lower(name) FROM pragma_table_info('prefs')", "schema",
                              [&columns, &found](sqlite3_stmt* row) {
                                const std::string name = ColumnText(row, 0);
                                ++columns;
                                found += name == "key" || name == "value";
                                return std::string();
                              });
  if (shape.ready() && columns != 0 && found != 2) return {"the prefs table has no key and value columns", true};
  return shape;
}

// An integer in int32 range, or a whole number in range stored as text or real (a newer layout's
// column of another type); nullopt for anything else.
std::optional<int32_t> UsableValue(sqlite3_stmt* row, int column) {
  constexpr double kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(row, column);
      if (value < kMin || value > kMax) return std::nullopt;
      return static_cast<int32_t>(value);
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(row, column);
      if (!(value >= kMin && value <= kMax) || value != std::floor(value)) return std::nullopt;
      return static_cast<int32_t>(value);
    }
    case SQLITE_TEXT: {
      const std::string text = ColumnText(row, column);
      int32_t value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
      return value;
    }
    default:
      return std::nullopt;
  }
}

// Rows the game cannot use stay in the file untouched; each is reported once, at the first read.
Verdict LoadRows(sqlite3_stmt* load, const fs::path& path, Values& values, bool report) {
  const std::string where = Describe(path);
  Values read;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
    if (sqlite3_column_type(load, 0) != SQLITE_TEXT) {
      if (report) Report("skipped a row of " + where + " whose key is not text");
      continue;
    }
    std::string key = ColumnText(load, 0);
    const std::optional<int32_t> value = UsableValue(load, 1);
    if (!value) {
      if (report) Report("skipped the row " + Printable(key) + " of " + where + ": its value is not a 32-bit integer");
      continue;
    }
    read.emplace(std::move(key), *value);
  }
  sqlite3_reset(load);
  if (rc != SQLITE_DONE) return Failure(sqlite3_db_handle(load), rc, "load");
  values = std::move(read);
  return {};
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

std::optional<PreferenceStore::FileId> IdOf(const fs::path& path) {
  struct stat info{};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return PreferenceStore::FileId{uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

std::chrono::steady_clock::time_point SteadyNow() { return std::chrono::steady_clock::now(); }

}  // namespace

// sqlite3_close_v2 puts off the real close until the last statement is finalized, so the order in
// which the members are destroyed does not matter.
void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceStore::PreferenceStore(fs::path path, Clock clock)
    : path_(std::move(path)), clock_(clock ? std::move(clock) : Clock(SteadyNow)) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, {}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& path, Clock clock) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, std::move(clock)));
  if (const std::string problem = PathProblem(path); !problem.empty()) {
    Report("cannot keep preferences at " + Describe(path) + ": " + problem + std::string(kMemoryOnly));
    return store;
  }
  store->Connect(kOpenWaitMs, true);
  store->lastAttempt_ = store->clock_();
  return store;
}

bool PreferenceStore::Connect(int waitMs, bool atStart) {
  const std::string where = Describe(path_);
  bool damaged = false, busy = false;
  const std::string first = Attach(waitMs, damaged, busy);
  if (first.empty()) return true;
  Detach();
  if (busy) {
    if (atStart)
      Report(where + " is busy (" + first + "); this run's changes are kept and stored once it is free");
    waiting_ = true;
    reportedPending_ = true;
    return false;
  }
  waiting_ = false;
  if (!damaged || !Taken(path_)) {
    Report("cannot use " + where + " (" + first + ")" + std::string(kMemoryOnly));
    return false;
  }
  std::string error;
  const fs::path aside = MoveAside(path_, error);
  if (aside.empty()) {
    Report(where + " is damaged (" + first + ") and cannot be moved aside (" + error + ")" + std::string(kMemoryOnly));
    return false;
  }
  Report(where + " is damaged (" + first + "); moved it to " + Describe(aside) + " and started an empty store");
  if (const std::string second = Attach(waitMs, damaged, busy); !second.empty()) {
    Detach();
    Report("cannot create " + where + " (" + second + ")" + std::string(kMemoryOnly));
    return false;
  }
  return true;
}

std::string PreferenceStore::Attach(int waitMs, bool& damaged, bool& busy) {
  const auto fail = [&damaged, &busy](Verdict verdict) {
    damaged = verdict.damaged;
    busy = verdict.busy;
    return std::move(verdict.problem);
  };
  std::error_code ec;
  // An absolute name is never taken by SQLite for a URI or ":memory:".
  const fs::path file = fs::absolute(path_, ec);
  if (ec) return fail({ec.message()});
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) return fail(Failure(raw, opened, "open"));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, waitMs);
  // Closing would checkpoint the WAL into a file about to be moved aside, and delete the WAL.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (Verdict integrity = CheckIntegrity(raw); !integrity.ready()) return fail(std::move(integrity));
  if (Verdict shape = CheckTableShape(raw); !shape.ready()) return fail(std::move(shape));
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  const char* setup =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
  if (const int rc = sqlite3_exec(raw, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return fail(Failure(raw, rc, "setup"));
  }
  if (std::string problem = Prepare(); !problem.empty()) return fail({std::move(problem)});
  if (Verdict rows = LoadRows(load_.get(), path_, stored_, true); !rows.ready()) return fail(std::move(rows));
  if (std::string version = Reload(false); !version.empty()) return fail({std::move(version)});
  fileId_ = IdOf(file);
  for (size_t i = 0; i < std::size(kSidecars); ++i) sidecarIds_[i] = IdOf(WithSuffix(file, kSidecars[i]));
  sqlite3_busy_timeout(raw, PreferenceStore::kWriteWaitMs);
  waiting_ = false;
  Follow();
  return {};
}

std::string PreferenceStore::Prepare() {
  // Written through key and value alone, without relying on a unique key: a newer layout may
  // have none.
  const std::pair<const char*, Statement*> statements[] = {
      {"PRAGMA data_version", &version_},
      {"SELECT key, value FROM prefs", &load_},
      {"UPDATE prefs SET value=?2 WHERE key=?1", &update_},
      {"INSERT INTO prefs(key,value) VALUES(?1,?2)", &insert_},
      {"DELETE FROM prefs WHERE key=?1", &delete_},
      {"DELETE FROM prefs", &deleteAll_},
  };
  for (const auto& [sql, into] : statements) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    into->reset(statement);
    if (rc != SQLITE_OK) return std::string("prepare: ") + sqlite3_errmsg(db_.get());
  }
  return {};
}

void PreferenceStore::Detach() {
  for (Statement* statement : {&version_, &load_, &update_, &insert_, &delete_, &deleteAll_}) statement->reset();
  db_.reset();
  stored_.clear();
  dataVersion_ = -1;
}

std::string PreferenceStore::Reload(bool always) {
  sqlite3_stmt* version = version_.get();
  const int rc = sqlite3_step(version);
  const int64_t now = rc == SQLITE_ROW ? sqlite3_column_int64(version, 0) : dataVersion_;
  sqlite3_reset(version);
  if (rc != SQLITE_ROW) return std::string("data_version: ") + sqlite3_errmsg(db_.get());
  if (!always && now == dataVersion_) return {};
  if (Verdict rows = LoadRows(load_.get(), path_, stored_, false); !rows.ready()) return rows.problem;
  dataVersion_ = now;
  return {};
}

// Memory is the file as last read with what is still pending on top.
void PreferenceStore::Follow() {
  values_ = stored_;
  Keys touched;
  for (const PreferenceChange& change : pending_) ApplyPreferenceChange(change, values_, touched);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  Change(PreferenceChange::Of(PreferenceChange::Kind::Set, std::string(key), value));
}

int32_t PreferenceStore::AddInt(std::string_view key, int32_t delta, std::optional<int32_t> onlyIf) {
  PreferenceChange change = PreferenceChange::Of(PreferenceChange::Kind::Add, std::string(key), delta);
  change.onlyIf = onlyIf;
  Change(std::move(change));
  return GetInt(key, 0);
}

bool PreferenceStore::Spend(std::string_view balanceKey, int32_t price, std::string_view boughtKey,
                            int32_t boughtValue) {
  PreferenceChange change = PreferenceChange::Of(PreferenceChange::Kind::Spend, std::string(balanceKey), price);
  change.boughtKey = std::string(boughtKey);
  change.boughtValue = boughtValue;
  Values trial = values_;
  Keys touched;
  if (!ApplyPreferenceChange(change, trial, touched)) return false;
  Change(std::move(change));
  return true;
}

void PreferenceStore::DeleteKey(std::string_view key) { Change(PreferenceChange::Of(PreferenceChange::Kind::Remove, std::string(key))); }

void PreferenceStore::DeleteAll() {
  // Nothing before it matters any more.
  pending_.clear();
  Change(PreferenceChange::Of(PreferenceChange::Kind::RemoveAll));
}

void PreferenceStore::Change(PreferenceChange change) {
  Keys touched;
  ApplyPreferenceChange(change, values_, touched);
  // While the file is out of reach, a row of coins stays one change.
  using Kind = PreferenceChange::Kind;
  PreferenceChange* last = pending_.empty() ? nullptr : &pending_.back();
  if (last && last->key == change.key && last->kind == change.kind && !last->onlyIf && !change.onlyIf &&
      (change.kind == Kind::Set || change.kind == Kind::Add)) {
    last->value = change.kind == Kind::Set ? change.value : SaturatingSum(last->value, change.value);
  } else {
    pending_.push_back(std::move(change));
  }
  TryCommit();
}

bool PreferenceStore::SameFile() const {
  const std::optional<FileId> now = IdOf(path_);
  return now && now == fileId_;
}

void PreferenceStore::Reattach() {
  Report(Describe(path_) + " was deleted or replaced during the run; writing to the file there now");
  // Closing must not checkpoint into, or delete the log of, whatever now has the file's name.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Detach();
  // A log still at the name when the file alone was replaced is the old file's: the new file
  // would replay it. Another database's log there is left alone.
  for (size_t i = 0; i < std::size(kSidecars); ++i) {
    const fs::path sidecar = WithSuffix(path_, kSidecars[i]);
    std::error_code ec;
    if (sidecarIds_[i] && IdOf(sidecar) == sidecarIds_[i]) fs::remove(sidecar, ec);
  }
  if (const std::string problem = PathProblem(path_); !problem.empty()) {
    Report("cannot keep preferences at " + Describe(path_) + ": " + problem + std::string(kMemoryOnly));
    return;
  }
  Connect(kWriteWaitMs, false);
}

std::string PreferenceStore::CommitPending() {
  if (!SameFile()) {
    Reattach();
    if (!db_) return "the file was deleted or replaced and none can be had";
  }
  sqlite3* db = db_.get();
  std::string problem = Exec(db, "BEGIN IMMEDIATE");
  if (!problem.empty()) return problem;
  // The changes go onto the values the file holds now, whoever wrote them.
  problem = Reload(false);
  Values next = stored_;
  Keys touched;
  bool clearFirst = false;
  for (const PreferenceChange& change : pending_) {
    clearFirst = clearFirst || change.kind == PreferenceChange::Kind::RemoveAll;
    if (!ApplyPreferenceChange(change, next, touched) && change.kind == PreferenceChange::Kind::Spend)
      Report("a purchase of " + Printable(change.boughtKey) + " was dropped: another run spent the balance first");
  }
  if (problem.empty()) problem = WriteDifferences(next, touched, clearFirst);
  if (problem.empty()) problem = Exec(db, "COMMIT");
  if (!problem.empty()) {
    Exec(db, "ROLLBACK");
    Follow();
    return problem;
  }
  stored_ = std::move(next);
  pending_.clear();
  Follow();
  return {};
}

std::string PreferenceStore::WriteDifferences(const Values& next, const Keys& touched, bool clearFirst) {
  std::string problem = clearFirst ? Run(deleteAll_.get(), true) : std::string();
  Keys keys = touched;
  if (clearFirst)
    for (const auto& entry : next) keys.insert(entry.first);
  for (auto key = keys.begin(); problem.empty() && key != keys.end(); ++key) {
    const auto found = next.find(*key);
    if (found == next.end()) {
      problem = Run(delete_.get(), BindKey(delete_.get(), *key));
      continue;
    }
    sqlite3_stmt* update = update_.get();
    problem = Run(update, BindKey(update, *key) && sqlite3_bind_int(update, 2, found->second) == SQLITE_OK);
    if (problem.empty() && sqlite3_changes(db_.get()) == 0) {
      sqlite3_stmt* insert = insert_.get();
      problem = Run(insert, BindKey(insert, *key) && sqlite3_bind_int(insert, 2, found->second) == SQLITE_OK);
    }
  }
  return problem;
}

void PreferenceStore::TryCommit() {
  if (!db_ || pending_.empty()) return;
  lastAttempt_ = clock_();
  const size_t count = pending_.size();
  if (const std::string problem = CommitPending(); !problem.empty()) {
    if (!std::exchange(reportedPending_, true))
      Report("could not write to " + Describe(path_) + " (" + problem + "); " + Changes(count) +
             " kept and retried every " + std::to_string(int(kRetrySeconds)) + " s");
    return;
  }
  if (std::exchange(reportedPending_, false)) Report("stored " + Changes(count) + " that were pending in " + Describe(path_));
}

void PreferenceStore::Sync() {
  if (kOthersCommit && db_ && Reload(false).empty()) Follow();
  if (!db_ && !waiting_) return;
  if (clock_() - lastAttempt_ < std::chrono::duration<double>(kRetrySeconds)) return;
  lastAttempt_ = clock_();
  if (waiting_ && !Connect(kWriteWaitMs, false)) return;
  TryCommit();
}

size_t PreferenceStore::FinishPending(int waitMs) {
  const size_t count = pendingCount();
  if (count == 0 || path_.empty()) return 0;
  if (waiting_) Connect(waitMs, false);
  if (!db_) {
    Report(Changes(count) + " of this run could not be saved: there is no usable file at " + Describe(path_));
    return count;
  }
  sqlite3_busy_timeout(db_.get(), waitMs);
  const std::string problem = CommitPending();
  if (db_) sqlite3_busy_timeout(db_.get(), kWriteWaitMs);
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

bool PreferenceStore::persistent() const { return db_ != nullptr || waiting_; }

const fs::path& PreferenceStore::path() const { return path_; }

}  // namespace rollmaze
