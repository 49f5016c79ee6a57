#pragma once
#include "engine/core/Object.h"

namespace engine {

// Marks an object that the game shows and hides as a whole: a panel or a dialog. The state
// dump lists every shown one, and names that repeat across panels are told apart by it.
class Panel : public Component {};

// Clips the drawing and the pointer hits of everything below this object to its rect
// (a scroll view's viewport carries one).
class RectMask : public Component {};

}  // namespace engine
