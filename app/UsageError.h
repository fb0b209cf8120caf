#pragma once
// The exit statuses of the program, and the error that ends it with status 2.

#include <stdexcept>

namespace rollmaze {

enum class ExitStatus : int {
  Ok = 0,       // quit, the last of --frames, the exit panel's "Yes"
  Failure = 1,  // anything that is not the user's input at fault
  Usage = 2,    // a bad command line, input script or content; the message names what and where
};

// A fault in what the user gave: the command line, an input script, the content. The message
// names the file, the line or object, and what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rollmaze
