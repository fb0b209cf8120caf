#pragma once
// Coloured lines in world units for the development view; the frame clears them at its start.

#include <vector>

#include "platform/Math.h"

namespace rollmaze {

struct DebugLine {
  Vec2 start, end;
  Color color;
};

class DebugLines {
 public:
  void Add(Vec2 start, Vec2 end, Color color) { lines_.push_back({start, end, color}); }
  const std::vector<DebugLine>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace rollmaze
