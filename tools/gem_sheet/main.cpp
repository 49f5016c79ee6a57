// gem_sheet OUT_DIR: draws the whole art set and writes contact sheets to look at:
// gems.png (every gem kind, numbered), gems_grey.png (the same without colour, to check
// the kinds stay apart for colour-blind players), tiles.png, ui.png, effects.png and
// backgrounds.png. It also prints the closest-looking pairs of ordinary kinds.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/paint/Digits.h"
#include "engine/paint/Filters.h"
#include "engine/render/ImageIO.h"
#include "game/art/ArtSet.h"
#include "game/art/GemKinds.h"
#include "game/art/Likeness.h"

using namespace engine;

namespace {

// One picture of a sheet. The sprite and its image must be set, since Sheet dereferences both; an
// empty label leaves the picture unnumbered.
struct Cell {
    SpritePtr sprite;
    std::string label;
};

// Lays pictures out in a grid of square cells on a checkered backdrop (so transparency
// and soft shadows show), each scaled to fit its cell and numbered underneath.
Image Sheet(const std::vector<Cell>& cells, int columns, int cell, Color back, Color back2) {
    // Division rounded up, so a partly filled last row still gets its space: 25 cells in 12
    // columns give (25 + 11) / 12 = 3 rows. Columns must be at least 1.
    int rows = int((cells.size() + size_t(columns) - 1) / size_t(columns));
    int labelH = 22;
    Image img(columns * cell, rows * (cell + labelH));
    Painter p(img);
    p.Clear(back);
    // Squares of 16 pixels: every other row starts 16 pixels further right, and the step of 32
    // leaves the gaps showing the first colour.
    for (int y = 0; y < img.height; y += 16)
        for (int x = (y / 16) % 2 * 16; x < img.width; x += 32)
            p.Fill(Shape::Box({float(x) + 8.f, float(y) + 8.f}, {8.f, 8.f}), back2);
    for (size_t i = 0; i < cells.size(); ++i) {
        // With 12 columns of 136 pixels, cell 13 is in column 1 of row 1, so cx is 136 and cy is
        // 136 + 22 = 158. The row height includes the label strip.
        int cx = int(i) % columns * cell, cy = int(i) / columns * (cell + labelH);
        const Image& pic = *cells[i].sprite->image;
        // The smaller ratio fits both sides and keeps the proportions, with at least 4 pixels free
        // around the picture. A 256x128 picture in a 136 cell gets k = 0.5 and is drawn 128x64, at
        // offset 4, 36.
        float k = std::min(float(cell - 8) / float(pic.width), float(cell - 8) / float(pic.height));
        // Small pictures keep their own size; enlarging them would blur what the sheet is meant to
        // show.
        k = std::min(k, 1.f);
        float w = float(pic.width) * k, h = float(pic.height) * k;
        BlitScaled(img, pic, float(cx) + (float(cell) - w) * 0.5f, float(cy) + (float(cell) - h) * 0.5f, w, h);
        if (!cells[i].label.empty()) {
            float lw = DigitsWidth(cells[i].label, 14.f);
            DrawDigits(p, cells[i].label, {float(cx) + (float(cell) - lw) * 0.5f, float(cy + cell + 2)}, 14.f,
                       Color{255, 255, 255, 230});
        }
    }
    return img;
}

// Reports the failure and returns false instead of ending the program, so main can go on to the
// other sheets.
bool Write(const Image& img, const std::filesystem::path& path) {
    if (!SavePng(img, path.string())) {
        std::fprintf(stderr, "could not write %s\n", path.string().c_str());
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", path.string().c_str(), img.width, img.height);
    return true;
}

// Pairs each name with its picture. The numbers are positions in the given list, starting at 0, so
// they shift when a picture is added before them.
std::vector<Cell> Named(const ArtSet& art, const std::vector<std::string>& names, bool numbered) {
    std::vector<Cell> cells;
    for (size_t i = 0; i < names.size(); ++i)
        cells.push_back({art.Picture(names[i]), numbered ? std::to_string(i) : std::string()});
    return cells;
}

// Keeps the names that begin with one of the prefixes, in the order the art set lists them and not
// in prefix order.
std::vector<std::string> WithPrefix(const ArtSet& art, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const std::string& name : art.Names())
        for (const std::string& pre : prefixes)
            if (name.rfind(pre, 0) == 0) {
                out.push_back(name);
                // Stops at the first match, so a name that fits two prefixes is listed once.
                break;
            }
    return out;
}

// Compares every ordinary kind with every other through thumbnails and prints up to 12 pairs, the
// most alike first.
void PrintClosestPairs(const ArtSet& art) {
    std::vector<Thumbnail> thumbs;
    // Filled in kind order, so a kind's number is also its index here.
    for (int k = 0; k < kOrdinaryGemKinds; ++k) thumbs.push_back(MakeThumbnail(*art.GemPicture(k)->image));
    struct Pair {
        int a, b;
        Likeness l;
    };
    std::vector<Pair> pairs;
    for (int a = 0; a < kOrdinaryGemKinds; ++a)
        for (int b = a + 1; b < kOrdinaryGemKinds; ++b)
            pairs.push_back({a, b, Compare(thumbs[size_t(a)], thumbs[size_t(b)])});
    // A lower total means a closer likeness, hence ascending order.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.l.Total() < y.l.Total(); });
    std::printf("closest-looking ordinary kinds (silhouette + marks):\n");
    for (size_t i = 0; i < std::min<size_t>(12, pairs.size()); ++i)
        std::printf("  %2d %-10s %2d %-10s  silhouette %.3f  marks %.3f\n", pairs[i].a,
                    std::string(GemKindName(pairs[i].a)).c_str(), pairs[i].b,
                    std::string(GemKindName(pairs[i].b)).c_str(), pairs[i].l.silhouette, pairs[i].l.marks);
}

}  // namespace

// Exits with 2 when the directory argument is missing, 1 when a sheet could not be written and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gem_sheet OUT_DIR\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    // The overload with an error code does not throw. The code is not read, so a directory that
    // could not be made shows up as failed writes below.
    std::filesystem::create_directories(out, ec);
    ArtSet art;

    std::vector<Cell> gems;
    // Covers all kinds, not just the ordinary ones, and labels each with its kind number, the same
    // number the closest pairs are printed with.
    for (int k = 0; k < kGemKindCount; ++k) gems.push_back({art.GemPicture(k), std::to_string(k)});
    Color back{46, 38, 92, 255}, back2{54, 46, 104, 255};
    Image sheet = Sheet(gems, 12, 136, back, back2);
    bool ok = Write(sheet, out / "gems.png");
    // Write stands before "&& ok" here and below: the other way round, one failed sheet would
    // short-circuit the rest and they would never be written.
    ok = Write(Greyscale(sheet), out / "gems_grey.png") && ok;

    ok = Write(Sheet(Named(art, WithPrefix(art, {"tile_", "board_"}), true), 6, 140, back, back2), out / "tiles.png") &&
         ok;
    ok =
        Write(
            Sheet(Named(art, WithPrefix(art, {"button", "icon_", "panel", "progress", "ribbon", "pill", "star"}), true),
                  8, 200, back, back2),
            out / "ui.png") &&
        ok;
    ok = Write(Sheet(Named(art, WithPrefix(art, {"fx_", "slot_", "word_"}), true), 8, 160, back, back2),
               out / "effects.png") &&
         ok;
    ok = Write(Sheet(Named(art, WithPrefix(art, {"bg_"}), false), 3, 560, Color{128, 128, 128, 255},
                     Color{150, 150, 150, 255}),
               out / "backgrounds.png") &&
         ok;
    PrintClosestPairs(art);
    return ok ? 0 : 1;
}
