/*
 * Hands control to self-play when the arguments ask for it, otherwise to the game.
 */
#include "game/scenes/GameMain.h"
#include "game/selfplay/SelfPlayCommand.h"
#include "game/selfplay/SelfPlayMain.h"

int main(int argc, char** argv) {
    if (WantsSelfPlay(argc, argv)) return RunSelfPlay(argc, argv);
    return RunGame(argc, argv, RegisterSelfPlayCommands);
}
