#pragma once

// The whole program behind the thin executable: options, saved data, assets, scenes,
// then either an interactive window or a scenario script.
int RunGame(int argc, char** argv);
