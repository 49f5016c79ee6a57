// The board's engine steps, empty: the camera and background fits only read the board's size
// and layer fields, and the board library pulls in every controller it calls, most of which
// are not in this test's build.
#include <nlohmann/json.hpp>

#include "game/board/Board.h"

void Board::Awake() {}
void Board::Start() {}
void Board::DumpState(nlohmann::json&) const {}
