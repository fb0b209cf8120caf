#pragma once
// `rollmaze prefs`: reads and edits the stored progress in DIR/prefs.sqlite3 through the same
// PreferenceStore the game uses.

#include <iosfwd>

#include "app/CommandLine.h"

namespace rollmaze {

// Runs one prefs action; output goes to `out`, problems to `err`. Returns the exit status: 1 when
// `get` finds no value or a change cannot be stored in the file.
int RunPrefs(const PrefsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rollmaze
