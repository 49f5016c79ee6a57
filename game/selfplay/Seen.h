#pragma once
#include <string>
#include <vector>

// What the self-playing player sees of a level: the pieces on the board and the tiles under
// and over them, the letter slots, the clock and the jokers in hand. Plain values with no
// link to the game's objects, so the player's choices can be worked out and tested on their
// own; GameAdapter fills them in from the running game.
namespace selfplay {

// How a piece behaves as far as a player can tell by looking at it.
enum class Piece {
    none,        // a hole, or a cell that is empty for the moment (concrete, mid-refill)
    plain,       // an ordinary gem: three of a `kind` in a line clear
    dynamite,    // clears a square around itself when a match is made beside it
    lollipop,    // clears its row and column when a match is made beside it
    firework,    // clears scattered gems when a match is made beside it
    stone,       // never lines up; only a special's blast takes it
    fixedStone,  // lines up like a gem but cannot be moved
    word,        // opens a letter in the bottom row; never lines up
};

struct SeenCell {
    Piece piece = Piece::none;
    int kind = -1;      // the piece's own kind number; equal kinds line up
    bool hole = false;  // not part of the board
    bool locked = false;
    int breakable = 0;  // hits left on the tile under the gem
    int concrete = 0;   // hits left on a concrete block (the cell holds no gem meanwhile)
};

struct Cell2 {
    int x = 0, y = 0;
    bool operator==(const Cell2&) const = default;
};

// Cells are (x, y) with y = 0 the bottom row, as the board counts them.
struct SeenBoard {
    int width = 0, height = 0;
    std::vector<SeenCell> cells;  // [y * width + x]

    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    const SeenCell& At(int x, int y) const { return cells[size_t(y * width + x)]; }
    SeenCell& At(int x, int y) { return cells[size_t(y * width + x)]; }
};

// The row of letter slots: one entry per slot, the letter once it shows, "" while closed.
struct SeenWord {
    std::vector<std::string> slots;
    int OpenCount() const {
        int n = 0;
        for (const auto& s : slots) n += s.empty() ? 0 : 1;
        return n;
    }
};

enum class Joker { dynamite, lollipop, firework, hint };
inline constexpr int kJokerKinds = 4;

}  // namespace selfplay
