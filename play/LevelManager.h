#pragma once
// LevelManager: a marker component of the play scene; it has no fields and does nothing.

#include "platform/Component.h"

namespace rollmaze {

class LevelManager : public Component {};

}  // namespace rollmaze
