#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <limits>
#include <sstream>
#include <system_error>

namespace rollmaze {
namespace fs = std::filesystem;

struct PreferenceStore::Attempt {
  enum class Outcome { Ready, Damaged, Unusable };
  Outcome outcome = Outcome::Ready;
  std::string reason;
};

namespace {

using Outcome = PreferenceStore::Attempt::Outcome;

// `rollmaze prefs` may hold the file for a moment from another process.
constexpr int kBusyTimeoutMs = 2000;

void Report(const std::string& line) { std::cerr << "PreferenceStore: " << line << '\n'; }

// Keys come from the file or the caller; control bytes would garble the terminal.
std::string Printable(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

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

bool Taken(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.native() + std::string(suffix));
}

constexpr std::string_view kSidecars[] = {"-wal", "-shm"};

// Moves the damaged file and its WAL sidecars aside; a WAL left behind would be replayed into the
// new database. Returns the new name, or an empty path with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
  const fs::path base = WithSuffix(file, ".damaged-" + UtcStamp());
  fs::path target = base;
  for (int n = 1; Taken(target) || Taken(WithSuffix(target, "-wal")) || Taken(WithSuffix(target, "-shm")); ++n) {
    target = WithSuffix(base, "-" + std::to_string(n));
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  for (const std::string_view sidecar : kSidecars) {
    if (!ec && Taken(WithSuffix(file, sidecar))) fs::rename(WithSuffix(file, sidecar), WithSuffix(target, sidecar), ec);
  }
  if (!ec) return target;
  error = ec.message();
  return {};
}

// Empty when a database file may be opened at path; otherwise why not.
std::string PathProblem(const fs::path& path) {
  if (path.empty()) return "no path given";
  std::error_code ec;
  if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec)) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create its folder: " + ec.message();
  }
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return "it is not a regular file";
  return {};
}

PreferenceStore::Attempt Failure(sqlite3* db, int rc, std::string_view step) {
  const int primary = rc & 0xff;
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN;
  return {damaged ? Outcome::Damaged : Outcome::Unusable,
          std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs one statement and hands each row to onRow, which returns an empty string to go on or the
// reason the database is damaged.
template <class OnRow>
PreferenceStore::Attempt Query(sqlite3* db, const char* sql, std::string_view step, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) return Failure(db, rc, step);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (std::string damage = onRow(raw); !damage.empty()) return {Outcome::Damaged, std::move(damage)};
  }
  if (rc != SQLITE_DONE) return Failure(db, rc, step);
  return {};
}

PreferenceStore::Attempt CheckIntegrity(sqlite3* db) {
  return Query(db, "PRAGMA quick_check", "integrity check", [](sqlite3_stmt* row) {
    const std::string verdict = ColumnText(row, 0);
    return verdict == "ok" ? std::string() : "integrity check failed: " + verdict;
  });
}

PreferenceStore::Attempt CheckTableShape(sqlite3* db) {
  Attempt kind = Query(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", "schema",
                       [](sqlite3_stmt* row) {
                         const std::string type = ColumnText(row, 0);
                         return type == "table" ? std::string() : "prefs is a " + type + ", not a table";
                       });
  if (kind.outcome != Outcome::Ready) return kind;
  struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
  };
  static constexpr Column kExpected[] = {{"key", "TEXT", 1, 1}, {"value", "INTEGER", 1, 0}};
  size_t count = 0;
  Attempt columns = Query(
      db, "SELECT lower(name), upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
      "schema", [&count](sqlite3_stmt* row) {
        const bool expected = count < std::size(kExpected) && ColumnText(row, 0) == kExpected[count].name &&
                              ColumnText(row, 1) == kExpected[count].type &&
                              sqlite3_column_int(row, 2) == kExpected[count].notNull &&
                              sqlite3_column_int(row, 3) == kExpected[count].primaryKey;
        ++count;
        return expected ? std::string() : "the prefs table has another shape";
      });
  if (columns.outcome == Outcome::Ready && count != 0 && count != std::size(kExpected)) {
    return {Outcome::Damaged, "the prefs table has another shape"};
  }
  return columns;
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceStore::PreferenceStore(fs::path path) : path_(std::move(path)) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore({}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& path) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path));
  const std::string where = Describe(path);
  if (const std::string problem = PathProblem(path); !problem.empty()) {
    Report("cannot keep preferences at " + where + ": " + problem + "; keeping them in memory only");
    return store;
  }
  Attempt first = store->Attach();
  if (first.outcome == Outcome::Ready) return store;
  store->Detach();
  if (first.outcome == Outcome::Unusable || !Taken(path)) {
    Report("cannot use " + where + " (" + first.reason + "); keeping preferences in memory only");
    return store;
  }
  std::string error;
  const fs::path aside = MoveAside(path, error);
  if (aside.empty()) {
    Report(where + " is damaged (" + first.reason + ") and cannot be moved aside (" + error +
           "); keeping preferences in memory only");
    return store;
  }
  Report(where + " is damaged (" + first.reason + "); moved it to " + Describe(aside) +
         " and started an empty store");
  if (const Attempt second = store->Attach(); second.outcome != Outcome::Ready) {
    store->Detach();
    Report("cannot create " + where + " (" + second.reason + "); keeping preferences in memory only");
  }
  return store;
}

PreferenceStore::Attempt PreferenceStore::Attach() {
  std::error_code ec;
  // An absolute name is never taken by SQLite for a URI or ":memory:".
  const fs::path file = fs::absolute(path_, ec);
  if (ec) return {Outcome::Unusable, ec.message()};
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) return Failure(raw, opened, "open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  if (Attempt integrity = CheckIntegrity(raw); integrity.outcome != Outcome::Ready) return integrity;
  if (Attempt shape = CheckTableShape(raw); shape.outcome != Outcome::Ready) return shape;
  const char* setup =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
  if (const int rc = sqlite3_exec(raw, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return Failure(raw, rc, "setup");
  }
  const auto prepare = [raw](const char* sql, Statement& into) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    into.reset(statement);
    return rc;
  };
  for (const auto& [sql, into] : {
           std::pair<const char*, Statement*>{
               "INSERT INTO prefs(key,value) VALUES(?,?) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
               &upsert_},
           {"DELETE FROM prefs WHERE key=?", &delete_},
           {"DELETE FROM prefs", &deleteAll_}}) {
    if (const int rc = prepare(sql, *into); rc != SQLITE_OK) return Failure(raw, rc, "prepare");
  }
  return LoadRows();
}

PreferenceStore::Attempt PreferenceStore::LoadRows() {
  const std::string where = Describe(path_);
  return Query(db_.get(), "SELECT key, value FROM prefs", "load", [this, &where](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      Report("skipped a row of " + where + " whose key is not text");
      return std::string();
    }
    std::string key = ColumnText(row, 0);
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
      Report("skipped the row " + Printable(key) + " of " + where + ": its value is not a 32-bit integer");
      return std::string();
    }
    values_.emplace(std::move(key), static_cast<int32_t>(value));
    return std::string();
  });
}

void PreferenceStore::Detach() {
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
  values_.clear();
}

void PreferenceStore::Commit(sqlite3_stmt* statement, bool bound, std::string_view action) {
  const bool done = bound && sqlite3_step(statement) == SQLITE_DONE;
  if (!done) {
    Report("could not " + std::string(action) + " in " + Describe(path_) + " (" + sqlite3_errmsg(db_.get()) +
           "); the change is kept in memory only");
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

namespace {

bool BindKey(sqlite3_stmt* statement, std::string_view key) {
  // An empty view may carry no pointer; SQLite would bind that as NULL.
  const char* text = key.empty() ? "" : key.data();
  return sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

}  // namespace

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  if (const auto found = values_.find(key); found != values_.end()) {
    found->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  if (!db_) return;
  const bool bound = BindKey(upsert_.get(), key) && sqlite3_bind_int(upsert_.get(), 2, value) == SQLITE_OK;
  Commit(upsert_.get(), bound, "store " + Printable(key));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  if (!db_) return;
  Commit(delete_.get(), BindKey(delete_.get(), key), "delete " + Printable(key));
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  Commit(deleteAll_.get(), true, "delete every key");
}

std::vector<std::pair<std::string, int32_t>> PreferenceStore::All() const {
  return {values_.begin(), values_.end()};
}

bool PreferenceStore::persistent() const { return db_ != nullptr; }

const fs::path& PreferenceStore::path() const { return path_; }

}  // namespace rollmaze
