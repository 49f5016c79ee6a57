#include "game/art/Families.h"
#include "game/art/GemKinds.h"

void PaintGem(engine::Painter& p, int kind) {
    if (!InKindRange(kind)) return;
    // One painter per themed set, in the order of GemSet; a kind is drawn as the member of
    // its set the kind table says it is.
    using SetPainter = void (*)(engine::Painter&, int);
    static constexpr SetPainter bySet[kGemSetCount] = {
        PaintChocolate, PaintDonut,   PaintJewel, PaintCandy,     PaintFruit, PaintFlower, PaintSky,
        PaintDessert,   PaintCritter, PaintGummy, PaintHardCandy, PaintIce,   PaintLolly,
    };
    const GemKind& k = kGemKinds[size_t(kind)];
    if (k.set != GemSet::none) return bySet[int(k.set)](p, k.member);
    switch (k.type) {
        case GemType::bomb: return PaintDynamite(p);
        case GemType::bombArt: return PaintSwirlLollipop(p);
        case GemType::bombFirework: return PaintRocket(p);
        case GemType::stone: return PaintStone(p);
        case GemType::stoneSabit: return PaintFixedStone(p);
        case GemType::word: return PaintWordClosed(p);
        default: return;
    }
}
