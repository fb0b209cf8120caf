// Any script text parses or fails with a UsageError naming the line.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/InputScript.h"
#include "app/UsageError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    rollmaze::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
  } catch (const rollmaze::UsageError&) {
  }
  return 0;
}
