#pragma once
#include "game/data/Level.h"
#include "game/data/Rewards.h"

// The length of the world and the reward stations this run plays with: the shipped ones, or
// the files a script named (GameSession). The menus only count the world's levels, so only
// its world file is read, once per file: reading it in every visit would repeat its warnings.
int SessionWorldLength();
Rewards SessionRewards();
