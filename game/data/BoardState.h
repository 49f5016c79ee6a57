#pragma once
#include <cstdint>
#include <string_view>

// The board's input gate as the round and the state dump see it: `wait` while the board
// holds any reason to refuse input (see InputHold), `move` when it holds none.
enum class BoardState : int { wait = 0, move = 1 };

// `active` while the player has a joker picked and the next tap places it.
enum class JokerState : int { active = 0, passive = 1 };

// Why the board refuses a swap, a joker tap or a shuffle. Each reason has one owner that adds
// it and takes it away again; the board is open only when it holds none of them.
//   NotStarted  the board (from creation) until the round starts (RoundManager)
//   Swap        a swap is being settled (the swapped gem, through the board)
//   Cascade     a cascade or the refill after a shuffle is running (the board)
//   Pause       the pause panel is up (the HUD)
//   Result      the round has ended, timed out or completed (RoundManager; extra time lifts it)
//   Ad          a full-screen ad covers the game (whoever shows it)
enum class InputHold : uint8_t { NotStarted, Swap, Cascade, Pause, Result, Ad };
inline constexpr int kInputHoldCount = 6;

constexpr std::string_view BoardStateName(BoardState state) { return state == BoardState::wait ? "wait" : "move"; }

constexpr std::string_view JokerStateName(JokerState state) {
    return state == JokerState::active ? "active" : "passive";
}

constexpr std::string_view InputHoldName(InputHold hold) {
    switch (hold) {
        case InputHold::NotStarted: return "NotStarted";
        case InputHold::Swap: return "Swap";
        case InputHold::Cascade: return "Cascade";
        case InputHold::Pause: return "Pause";
        case InputHold::Result: return "Result";
        case InputHold::Ad: return "Ad";
    }
    return "?";
}
