#pragma once
#include <string>

namespace engine {

class ScenarioRunner;

// Answers questions about the running game from outside it, for tools that watch a real
// player's session (the browser test asks through the page). Questions are one line; every
// answer is one JSON text:
//   dump              the state dump, as a script's `dump` line prints it
//   where NAME        {"x", "y"}: the screen pixel at the centre of the shown control NAME, or null
//   point NAME X Y    {"x", "y"}: the screen pixel of the point (X, Y) in the own space of the
//                     shown object NAME (`point Board 3 2` is the middle of cell 3 2), or null
//   screen            {"width", "height"}: the screen in pixels
// Anything else gets {"error": "..."}. Asking changes nothing in the game, apart from `dump`
// starting its `sounds` and `log` afresh.
class StateProbe {
public:
    explicit StateProbe(ScenarioRunner& runner);
    ~StateProbe();
    StateProbe(const StateProbe&) = delete;
    StateProbe& operator=(const StateProbe&) = delete;

    std::string Answer(const std::string& question);
    // The one made last and still alive, or null.
    static StateProbe* Current();

private:
    ScenarioRunner& runner_;
    StateProbe* previous_;
};

}  // namespace engine
