#pragma once
// The one error type of scene loading: what went wrong, and where.

#include <stdexcept>
#include <string>

namespace rollmaze {

class SceneError : public std::runtime_error {
 public:
  // "<file>: object '<objectPath>': field '<field>': <what>", leaving out the parts that are empty;
  // each part cut to a few hundred bytes and made printable (EchoText).
  SceneError(const std::string& file, const std::string& objectPath, const std::string& field,
             const std::string& what);
};

}  // namespace rollmaze
