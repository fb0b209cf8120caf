/*
 * Carries out one list, get, set or reset on the preference store and turns the result into an
 * exit status. A change is refused up front when the store has no file behind it. Otherwise it is
 * made, given time to reach the file, and then looked for through a second store opened on the
 * same path, so success is reported only for what that store reads back.
 */
#include "app/PrefsTool.h"

#include <ostream>

#include "app/UsageError.h"
#include "platform/EchoText.h"
#include "platform/PreferenceStore.h"
#include "platform/sdl/SdlSystem.h"

namespace rollmaze {
namespace {

// One entry per line, whatever bytes the key holds, and nothing a terminal would take as a command.
std::string Escaped(const std::string& key) {
  std::string out;
  for (char c : key) {
    // The backslash is doubled so that a key holding a backslash and a 't' prints differently from
    // one holding a real tab, which the list uses as its separator.
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return EchoText(out, std::string::npos);
}

}  // namespace

int RunPrefs(const PrefsOptions& options, std::ostream& out, std::ostream& err) {
  std::filesystem::path dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (dir.empty()) {
    err << "rollmaze prefs: there is no per-user data folder here; give one with --data-dir DIR\n";
    return int(ExitStatus::Failure);
  }
  auto store = PreferenceStore::Open(dir / "prefs.sqlite3");
  bool changes = options.action == PrefsAction::Set || options.action == PrefsAction::Reset;
  if (changes && !store->persistent()) {
    err << "rollmaze prefs: " << (dir / "prefs.sqlite3").string() << " cannot be written; nothing was changed\n";
    return int(ExitStatus::Failure);
  }
  switch (options.action) {
    case PrefsAction::List:
      for (const auto& [key, value] : store->All()) out << Escaped(key) << '\t' << value << '\n';
      break;
    case PrefsAction::Get:
      // Asked first because GetInt's fallback of 0 would look the same as a stored 0.
      if (!store->HasKey(options.key)) {
        err << "rollmaze prefs: no value is stored under '" << Escaped(options.key) << "'\n";
        return int(ExitStatus::Failure);
      }
      out << store->GetInt(options.key, 0) << '\n';
      break;
    case PrefsAction::Set:
      store->SetInt(options.key, options.value);
      break;
    case PrefsAction::Reset:
      store->DeleteAll();
      break;
  }
  out.flush();
  if (!changes) return int(ExitStatus::Ok);
  // A lock held for a moment by a running game is waited for; then read the file back to know.
  store->FinishPending(2000);
  // The first store is closed so that the check cannot be answered from changes it still holds.
  store.reset();
  auto check = PreferenceStore::Open(dir / "prefs.sqlite3");
  // After setting 0, the value alone proves nothing, since a missing key also reads as 0 here;
  // HasKey tells them apart. A reset counts as stored only when no key is left.
  bool stored = options.action == PrefsAction::Set
                    ? check->HasKey(options.key) && check->GetInt(options.key, 0) == options.value
                    : check->All().empty();
  if (stored) return int(ExitStatus::Ok);
  err << "rollmaze prefs: the change did not reach " << (dir / "prefs.sqlite3").string() << "\n";
  return int(ExitStatus::Failure);
}

}  // namespace rollmaze
