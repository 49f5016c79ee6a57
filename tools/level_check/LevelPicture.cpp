/*
 * Lays a level out as one tall picture and saves it as a PNG. SaveLevelPicture first builds the
 * gem rows and captions and measures them, since the canvas size depends on the widest and on the
 * sum of the heights. It then walks down the page with a running y, and Sheet turns each picture,
 * gem and text into a command in one draw list. Nothing is painted until that list goes to the
 * software canvas at the end, so the order of the calls decides what lies over what.
 */
#include "tools/level_check/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Text.h"
#include "game/art/ArtSet.h"
#include "game/data/GemKinds.h"
#include "game/data/TileKind.h"

using engine::Color;
using engine::DrawCmd;
using engine::DrawList;
using engine::Rect;

namespace {

constexpr float kCell = 52.f;  // one board cell, pixels
constexpr float kMargin = 28.f;
constexpr float kIcon = 34.f;  // a gem in the pool rows
constexpr float kGap = 14.f;
constexpr Color kSky{44, 30, 84, 255};
constexpr Color kInk{255, 255, 255, 255};
constexpr Color kSoftInk{206, 196, 240, 255};

// Collects draw commands for one picture. It keeps only a reference to the art, so the ArtSet must
// outlive it.
class Sheet {
public:
    explicit Sheet(const ArtSet& art) : art_(art) {}

    void Picture(std::string_view name, Rect at) { Add(art_.Picture(name), at); }
    void Gem(GemType type, Rect at) { Add(art_.GemPicture(int(type)), at); }
    // The frame is stretched as a sliced sprite, and sliceScale sets the size of its border
    // independently of the size of `at`.
    void Frame(Rect at, float sliceScale) {
        DrawCmd c;
        c.sprite = art_.Picture("board_frame");
        c.dest = at;
        c.sliced = true;
        c.sliceScale = sliceScale;
        list_.cmds.push_back(c);
    }
    // Text at its top-left corner; returns its width (0 without a font).
    float Text(const std::string& text, float x, float y, int px, bool bold, Color tint) {
        engine::SpritePtr s = engine::TextRenderer::Render({text, px, bold});
        // Without a rendered image no command is added, so a missing font leaves out the captions
        // and the rest is still drawn.
        if (!s || !s->image) return 0.f;
        DrawCmd c;
        c.sprite = s;
        c.dest = {x, y, float(s->image->width), float(s->image->height)};
        c.tint = tint;
        list_.cmds.push_back(c);
        return float(s->image->width);
    }
    // Static, because the widths are needed for the page size before there is a Sheet. Pass the
    // same size and weight as the later Text call, or the column may come out too narrow.
    static float TextWidth(const std::string& text, int px, bool bold) {
        return engine::TextRenderer::Measure({text, px, bold}).x;
    }

    DrawList& list() { return list_; }

private:
    void Add(engine::SpritePtr s, Rect at) {
        DrawCmd c;
        c.sprite = std::move(s);
        c.dest = at;
        list_.cmds.push_back(c);
    }

    const ArtSet& art_;
    DrawList list_;
};

std::string Percent(double share) {
    char buf[32];
    // Small shares keep one decimal so that they don't round away: 0.25 gives "25 %", 0.02 gives
    // "2.0 %".
    std::snprintf(buf, sizeof buf, share >= 0.1 ? "%.0f %%" : "%.1f %%", 100.0 * share);
    return buf;
}

// The sets the board deals from: one of three themed sets below eight kinds, two of them
// together from eight on, and the whole list (stones too) when `isAutoGem` is off.
struct PoolRow {
    std::vector<GemType> kinds;
};

// Each row returned becomes one line of icons. The isAutoGem test comes first, so with it off the
// number of kinds has no say. With it on, 6 kinds give three rows, one per set, and 8 give a
// single row.
std::vector<PoolRow> PoolRows(const Level& l) {
    auto setKinds = [](GemSet set) {
        std::vector<GemType> out;
        for (const GemKind& k : kGemKinds)
            if (k.set == set) out.push_back(k.type);
        return out;
    };
    if (!l.isAutoGem) {
        // A taste of the full list: the first gem of every set, then the two stones.
        PoolRow row;
        // A range with no gems has no first gem to show, so it is skipped.
        for (const GemSetRange& s : kGemSets)
            if (s.count > 0) row.kinds.push_back(GemType(s.first));
        row.kinds.push_back(GemType::stone);
        row.kinds.push_back(GemType::stoneSabit);
        return {row};
    }
    if (l.gemCesit >= 8) {
        PoolRow both;
        for (GemSet s : {GemSet::y, GemSet::c})
            for (GemType t : setKinds(s)) both.kinds.push_back(t);
        return {both};
    }
    return {{setKinds(GemSet::z)}, {setKinds(GemSet::y)}, {setKinds(GemSet::c)}};
}

}  // namespace

bool SaveLevelPicture(const Level& l, int number, const ArtSet& art, const std::string& path) {
    const float boardW = kCell * float(l.width), boardH = kCell * float(l.height);
    const std::vector<PoolRow> pools = PoolRows(l);
    size_t widestPool = 0;
    for (const PoolRow& r : pools) widestPool = std::max(widestPool, r.kinds.size());
    const float poolW = float(widestPool) * (kIcon + 4.f);

    // The board loop asks this set about each cell. Entries outside the board do no harm here, as
    // no cell looks them up.
    std::set<std::pair<int, int>> holes;
    for (const TileType& t : l.tileLayout)
        if (t.tileKind == TileKind::Blank) holes.insert({t.x, t.y});

    const std::string title = "Level " + std::to_string(number);
    char facts[160];
    std::snprintf(facts, sizeof facts, "%dx%d board, %d kinds, %d-letter word, %.0f s", l.width, l.height, l.gemCesit,
                  l.wordLength, double(l.roundTime));
    // Tests the same conditions in the same order as PoolRows, so the caption fits the rows drawn
    // under it. Change both together.
    std::string poolText = !l.isAutoGem      ? std::to_string(l.gemCesit) + " kinds from every gem: stones may come"
                           : l.gemCesit >= 8 ? std::to_string(l.gemCesit) + " kinds of these"
                                             : std::to_string(l.gemCesit) + " kinds of one of these sets";
    // A range of zero or less counts as no chance, which avoids dividing by zero. A chance of 1 in
    // a range of 20 gives 0.05, printed as "5.0 %".
    const double wordShare = l.wordChanceRange > 0 ? double(l.wordChance) / double(l.wordChanceRange) : 0.0;
    const std::string wordText =
        Percent(wordShare) + " of new gems, until " + std::to_string(l.wordLength) + " have come";
    // The chance is counted out of 250: a bombChance of 5 is 0.02, printed as "2.0 %".
    const std::string specialText = Percent(double(l.bombChance) / 250.0) + " of new gems";

    // The icon widths added here are the indents the last two captions get below, one icon for the
    // word gem and two for the bombs.
    const float textW = std::max({Sheet::TextWidth(facts, 20, false), Sheet::TextWidth(poolText, 18, false),
                                  kIcon + 8.f + Sheet::TextWidth(wordText, 18, false),
                                  2.f * kIcon + 8.f + Sheet::TextWidth(specialText, 18, false)});
    // 46 is a slot's 40 pixels plus the 6 between slots. A board 8 cells wide needs 416 + 28 =
    // 444, and with the margins the page is 500 wide if nothing else is wider.
    const float contentW = std::max({boardW + 2.f * kGap, poolW, textW, float(l.wordLength) * 46.f});
    const float width = std::ceil(contentW + 2.f * kMargin);

    const float slotW = 40.f, slotH = 46.f;
    const float rowsH = float(pools.size()) * (kIcon + 6.f);
    // Adds up the same bands that y steps through below, from the title to the bomb row. A band
    // added or resized there needs the same change here, or the bottom of the page is cut off.
    const float height = std::ceil(kMargin + 36.f + 28.f + kGap + slotH + kGap + boardH + 2.f * kGap + kGap + 24.f +
                                   rowsH + kGap + 2.f * (kIcon + 8.f) + kMargin);

    Sheet sheet(art);
    sheet.list().clearColor = kSky;
    float y = kMargin;
    sheet.Text(title, kMargin, y, 30, true, kInk);
    y += 38.f;
    sheet.Text(facts, kMargin, y, 20, false, kSoftInk);
    y += 28.f + kGap;

    // The hidden word's slots, closed, as the round starts.
    const float slotsX = (width - float(l.wordLength) * (slotW + 6.f) + 6.f) / 2.f;
    // The row is centred without the gap after its last slot: on a page 500 wide, 5 slots take 5 *
    // 46 - 6 = 224 and start at 138.
    for (int i = 0; i < l.wordLength; ++i)
        sheet.Picture("slot_closed", {slotsX + float(i) * (slotW + 6.f), y, slotW, slotH});
    y += slotH + kGap;

    // The board: the frame behind, the floor of every cell that is part of the board, the
    // tiles under the gems (breakable, concrete) and the locks over them.
    const float boardX = (width - boardW) / 2.f, boardY = y + kGap;
    // The frame reaches kGap past the cells on each side, and its border is scaled by the same
    // ratio as art of kGemPixels shrunk or grown to one cell.
    sheet.Frame({boardX - kGap, boardY - kGap, boardW + 2.f * kGap, boardH + 2.f * kGap},
                kCell / float(ArtSet::kGemPixels));
    // Level rows count from the bottom while the picture's y grows downward, so the row is
    // flipped: with a height of 9, row 0 lands 8 * 52 = 416 pixels below boardY.
    auto cellRect = [&](int x, int cy) {
        return Rect{boardX + float(x) * kCell, boardY + float(l.height - 1 - cy) * kCell, kCell, kCell};
    };
    // Cells alternate like a chessboard, with (0, 0) light and (1, 0) dark. Holes get no floor, so
    // what lies behind them shows.
    for (int x = 0; x < l.width; ++x)
        for (int cy = 0; cy < l.height; ++cy)
            if (!holes.count({x, cy})) sheet.Picture((x + cy) % 2 ? "tile_dark" : "tile_light", cellRect(x, cy));
    for (const TileType& t : l.tileLayout) {
        if (t.x < 0 || t.y < 0 || t.x >= l.width || t.y >= l.height) continue;
        if (t.tileKind == TileKind::Breakable) sheet.Picture("tile_breakable_3", cellRect(t.x, t.y));
        if (t.tileKind == TileKind::Concrete) sheet.Picture("tile_concrete_3", cellRect(t.x, t.y));
    }
    // A second pass, so that a lock covers a breakable or concrete tile in the same cell whatever
    // their order in tileLayout.
    for (const TileType& t : l.tileLayout)
        if (t.tileKind == TileKind::Lock && t.x >= 0 && t.y >= 0 && t.x < l.width && t.y < l.height)
            sheet.Picture("tile_lock_3", cellRect(t.x, t.y));
    // One gap is the frame's lower edge, the other the space before the caption.
    y = boardY + boardH + 2.f * kGap;

    // The gems it may deal.
    sheet.Text(poolText, kMargin, y, 18, false, kSoftInk);
    y += 24.f;
    for (const PoolRow& row : pools) {
        for (size_t i = 0; i < row.kinds.size(); ++i)
            sheet.Gem(row.kinds[i], {kMargin + float(i) * (kIcon + 4.f), y, kIcon, kIcon});
        y += kIcon + 6.f;
    }
    y += kGap;
    sheet.Gem(GemType::word, {kMargin, y, kIcon, kIcon});
    sheet.Text(wordText, kMargin + kIcon + 8.f, y + 6.f, 18, false, kSoftInk);
    y += kIcon + 8.f;
    sheet.Gem(GemType::bomb, {kMargin, y, kIcon, kIcon});
    sheet.Gem(GemType::bombArt, {kMargin + kIcon, y, kIcon, kIcon});
    sheet.Text(specialText, kMargin + 2.f * kIcon + 8.f, y + 6.f, 18, false, kSoftInk);

    // Both sizes were rounded up to whole pixels above, so the casts cut nothing off.
    engine::SoftwareCanvas canvas{int(width), int(height)};
    if (!canvas.ok()) {
        std::fprintf(stderr, "level picture: no software renderer\n");
        return false;
    }
    canvas.Draw(sheet.list());
    if (!canvas.SavePng(path)) {
        std::fprintf(stderr, "level picture: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
