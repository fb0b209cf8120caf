// rollmaze: the game's program. See CommandLine.h for its command line.

#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/PlaySession.h"
#include "app/PrefsTool.h"
#include "app/UsageError.h"

int main(int argc, char** argv) {
  using namespace rollmaze;
  try {
    CommandLine line = ParseCommandLine(argc, argv);
    switch (line.mode) {
      case CommandLine::Mode::Done:
        // Nothing is left to run; parsing has already settled the status.
        return line.exitStatus;
      case CommandLine::Mode::Prefs:
        return RunPrefs(line.prefs, std::cout, std::cerr);
      case CommandLine::Mode::Play:
        return RunPlay(line.play);
    }
  } catch (const UsageError& e) {
    // UsageError is itself a std::exception, so this handler must stay ahead of the general one,
    // or bad input would exit with 1 instead of 2.
    std::cerr << "rollmaze: " << e.what() << "\n";
    return int(ExitStatus::Usage);
  } catch (const std::exception& e) {
    std::cerr << "rollmaze: error: " << e.what() << "\n";
    return int(ExitStatus::Failure);
  }
  // Reached only when the mode matches no case, since every case returns.
  return int(ExitStatus::Failure);
}
