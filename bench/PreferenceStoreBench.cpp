// One stored write against a bare prepared SQLite upsert on the same pragmas (WAL, synchronous=FULL).
// Goal: BM_StoreWrite costs at most 1.2x the bare upsert; both wait for the same commit to reach
// the disk, so the store's own work (memory map, binding, error check) must stay small beside it.

#include "platform/PreferenceStore.h"

#include "bench/BaselineRatio.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "Totel Amount";

// A scratch database, removed with its WAL sidecars.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& stem)
      : path_(fs::temp_directory_path() / (stem + "-" + std::to_string(getpid()) + ".sqlite3")) {
    Remove();
  }
  ~ScratchFile() { Remove(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const fs::path& path() const { return path_; }

 private:
  void Remove() const {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_.string() + suffix, ec);
  }
  fs::path path_;
};

// A bare prepared upsert on its own database.
struct RawUpsert {
  RawUpsert() {
    ready = sqlite3_open(file.path().c_str(), &db) == SQLITE_OK && sqlite3_busy_timeout(db, 2000) == SQLITE_OK &&
            sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v3(db,
                               "INSERT INTO prefs(key,value) VALUES(?,?) ON CONFLICT(key) DO UPDATE SET "
                               "value=excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK;
  }
  ~RawUpsert() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  RawUpsert(const RawUpsert&) = delete;
  RawUpsert& operator=(const RawUpsert&) = delete;
  void Write(int value) {
    sqlite3_bind_text(upsert, 1, kKey, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    if (sqlite3_step(upsert) != SQLITE_DONE) std::abort();
    sqlite3_reset(upsert);
  }
  const ScratchFile file{"rollmaze-bench-raw"};
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  bool ready = false;
};

struct StoreWrite {
  const ScratchFile file{"rollmaze-bench-store"};
  const std::unique_ptr<rollmaze::PreferenceStore> store = rollmaze::PreferenceStore::Open(file.path());
};

[[maybe_unused]] const auto* const kStoreWrite = rollmaze::bench::Ratio("BM_StoreWrite", "raw_upsert", 1.2, [] {
  auto raw = std::make_shared<RawUpsert>();
  auto store = std::make_shared<StoreWrite>();
  // A side that cannot write stops the run rather than timing nothing.
  if (!raw->ready || !store->store->persistent()) std::abort();
  return rollmaze::bench::Sides{[raw](int value) { raw->Write(value); },
                                [store](int value) { store->store->SetInt(kKey, value); }};
});

}  // namespace
