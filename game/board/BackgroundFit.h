#pragma once

class Board;

// The board's three background layers: the cell backing, a frame behind it, and a top layer
// stretched over the whole view so no screen shape shows an edge. Run once, at the end of
// the board's start step, after the camera has its view size.
void SetupBg(Board& board);

// Scales `bgObjTop` to cover exactly what the main camera shows.
void ResizeSpriteToScreen(Board& board);
