// Any bytes as the store's file: it opens (or is moved aside), reads and takes a write.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir = fs::temp_directory_path() / ("rollmaze-fuzz-store-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite3";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    auto store = rollmaze::PreferenceStore::Open(file);
    for (const auto& [key, value] : store->All()) store->GetInt(key, value);
    store->SetInt("Coins", 1);
  }
  fs::remove_all(dir);
  return 0;
}
