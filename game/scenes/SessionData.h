#pragma once
#include "game/data/Level.h"
#include "game/data/Rewards.h"

// The world and the reward stations this run plays with: the shipped ones, or the files a
// script named (GameSession). The world is read once per file and shared by the menus, which
// only count its levels; reading it in every visit would repeat its warnings too.
const World& SessionWorld();
Rewards SessionRewards();
