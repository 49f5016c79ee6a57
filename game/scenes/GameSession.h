#pragma once
#include <string>

// What outlives a scene change besides the saved data: settings of this run of the program.
struct GameSession {
    // The world the game scene plays: empty for the shipped one; a level designer's or a
    // test's file otherwise (the scripts' `world` command).
    static inline std::string worldPath;
    // The milestone stations: empty for the shipped ones; another file otherwise (the scripts'
    // `rewards` command).
    static inline std::string rewardsPath;
    // Nobody sees or hears this run (the self-playing player): the art set paints nothing and
    // the sound effects are not synthesised. Set before the first scene is built.
    static inline bool skipArtAndSound = false;
};
