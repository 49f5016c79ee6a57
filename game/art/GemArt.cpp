#include "game/art/Families.h"
#include "game/art/GemKinds.h"

void PaintGem(engine::Painter& p, int kind) {
    struct Range {
        int first, count;
        void (*paint)(engine::Painter&, int);
    };
    static const Range ranges[] = {
        {0, 4, PaintChocolate}, {4, 4, PaintDonut},  {8, 7, PaintJewel},   {15, 7, PaintCandy},
        {22, 7, PaintFruit},    {29, 7, PaintFlower}, {36, 7, PaintSky},    {43, 7, PaintDessert},
        {50, 7, PaintCritter},  {57, 12, PaintGummy}, {69, 4, PaintHardCandy}, {73, 4, PaintIce},
        {77, 4, PaintLolly},
    };
    for (const Range& r : ranges)
        if (kind >= r.first && kind < r.first + r.count) return r.paint(p, kind - r.first);
    switch (kind) {
        case kGemBomb: return PaintDynamite(p);
        case kGemBombArt: return PaintSwirlLollipop(p);
        case kGemBombFirework: return PaintRocket(p);
        case kGemStone: return PaintStone(p);
        case kGemStoneSabit: return PaintFixedStone(p);
        case kGemWord: return PaintWordClosed(p);
        default: return;
    }
}
