/*
 * Prefers content found near the executable and otherwise returns the compiled-in source folder
 * without checking it.
 */
#include "app/ContentFolder.h"

#include <system_error>

#include "platform/sdl/SdlSystem.h"

namespace rollmaze {
namespace {

bool LooksLikeContent(const std::filesystem::path& dir) {
  // With an error_code, a folder that is missing or cannot be examined counts as false instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec) || std::filesystem::is_directory(dir / "sprites", ec);
}

}  // namespace

std::filesystem::path DefaultContentFolder() {
  std::filesystem::path source = ROLLMAZE_SOURCE_CONTENT_DIR;
  std::filesystem::path exe = ExecutableDir();
  if (!exe.empty())
    for (const auto& candidate : {exe / "content", exe / ".." / "share" / "rollmaze" / "content"})
      if (LooksLikeContent(candidate)) return candidate.lexically_normal();
  return source;
}

}  // namespace rollmaze
