#pragma once
#include "engine/paint/Painter.h"

// One painter per themed family; `index` is the member's place in its family (0 first).
// Each paints on the 128 x 128 grid of GemStyle.h.
void PaintChocolate(engine::Painter& p, int index);  // cho: bonbons and bars
void PaintDonut(engine::Painter& p, int index);      // donut
void PaintJewel(engine::Painter& p, int index);      // x: cut gemstones
void PaintCandy(engine::Painter& p, int index);      // y: sweets
void PaintFruit(engine::Painter& p, int index);      // z: fruit
void PaintFlower(engine::Painter& p, int index);     // a: flowers
void PaintSky(engine::Painter& p, int index);        // b: sun, moon and weather
void PaintDessert(engine::Painter& p, int index);    // c: bakery and ice cream
void PaintCritter(engine::Painter& p, int index);    // d: animal faces
void PaintGummy(engine::Painter& p, int index);      // gummy and gummyOne2..9 (0-11)
void PaintHardCandy(engine::Painter& p, int index);  // hard
void PaintIce(engine::Painter& p, int index);        // ice
void PaintLolly(engine::Painter& p, int index);      // lol

// The special kinds and the word gem's looks.
void PaintDynamite(engine::Painter& p);
void PaintSwirlLollipop(engine::Painter& p);
void PaintRocket(engine::Painter& p);
void PaintStone(engine::Painter& p);
void PaintFixedStone(engine::Painter& p);
void PaintWordClosed(engine::Painter& p);
void PaintWordOpened(engine::Painter& p);
// The hint glow around a closed word gem; phase 0..1 through one pulse.
void PaintWordHint(engine::Painter& p, float phase);

// Any gem kind 0..86; nothing for other values.
void PaintGem(engine::Painter& p, int kind);
