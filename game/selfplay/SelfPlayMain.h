#pragma once

// `lexidrop --selfplay ...`: the level designer's balance run (see game/selfplay/README.md).
bool WantsSelfPlay(int argc, char** argv);
int RunSelfPlay(int argc, char** argv);
