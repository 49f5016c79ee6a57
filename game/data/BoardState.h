#pragma once
#include <string_view>

// The board's input gate: `wait` while a swap settles, a cascade runs or a panel is open.
enum class BoardState : int { wait = 0, move = 1 };

// `active` while the player has a joker picked and the next tap places it.
enum class JokerState : int { active = 0, passive = 1 };

constexpr std::string_view BoardStateName(BoardState state) {
    return state == BoardState::wait ? "wait" : "move";
}

constexpr std::string_view JokerStateName(JokerState state) {
    return state == JokerState::active ? "active" : "passive";
}
