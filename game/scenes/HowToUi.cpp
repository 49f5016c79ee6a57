/*
 * Builds the how-to-play panel with a complete set of pages for each of two languages, so changing
 * language only means changing which set is active. BuildHowToPanel makes the card and runs
 * PageSet twice. PageSet walks kPages, lays out a picture, a title and a body for each topic, and
 * hands the pages, dots and buttons to a HowTo component that does the stepping. The picture
 * functions use fixed positions around the centre of the picture area, and those that show a board
 * aim their hands and arrows with the cell centres MiniBoard returns.
 */
#include "game/scenes/HowToUi.h"

#include <string>
#include <vector>

#include "game/art/ArtSet.h"
#include "game/data/GemType.h"
#include "game/data/UiText.h"
#include "game/menus/HowTo.h"
#include "game/scenes/MenuLooks.h"

using namespace engine;
using namespace menulooks;

namespace {

constexpr Vec2 kCard{980.f, 1600.f};
// Pictures are laid out by hand for this size, with x from -430 to 430 and y from -320 to 320, so
// shrinking it means moving the items in the picture functions too.
constexpr Vec2 kPicture{860.f, 640.f};

// A few cells of the board, checkered like the real one, with gems (kind numbers; -1: none).
// Returns the cells' centres, row by row from the top.
std::vector<Vec2> MiniBoard(const ArtSet& art, SceneObject* parent, int cols, int rows, float cell, Vec2 centre,
                            const std::vector<int>& kinds) {
    std::vector<Vec2> at;
    // The extra 40 units leave a border of 20 on each side of the cells. The frame is added before
    // the tiles so that they lie on top of it.
    UIImage* frame = AddImage(parent, "", Place::Center({cols * cell + 40.f, rows * cell + 40.f}, centre),
                              art.Picture("board_frame"));
    frame->raycastTarget = false;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Centres the grid on `centre` for odd and even counts alike. With 4 columns of 130,
            // the x offsets are -195, -65, 65 and 195; y falls as r grows, so row 0 is the top
            // one.
            Vec2 p{centre.x + (float(c) - float(cols - 1) * 0.5f) * cell,
                   centre.y + (float(rows - 1) * 0.5f - float(r)) * cell};
            at.push_back(p);
            Decor(parent, Place::Center({cell, cell}, p), art.Picture((r + c) % 2 ? "tile_dark" : "tile_light"));
            // A list shorter than the grid is allowed: cells past its end stay empty, just like
            // those given -1.
            const int k = kinds.size() > size_t(r * cols + c) ? kinds[size_t(r * cols + c)] : -1;
            if (k >= 0) Decor(parent, Place::Center({cell * 0.92f, cell * 0.92f}, p), art.GemPicture(k));
        }
    return at;
}

// Both callers pass -90, which turns the picture to show a downward move.
UIImage* Arrow(const ArtSet& art, SceneObject* parent, Vec2 at, float size, float degrees) {
    UIImage* a = Decor(parent, Place::Center({size, size}, at), art.Picture("icon_forward"));
    a->object().rotation = degrees;
    return a;
}

void MatchPicture(const ArtSet& art, SceneObject* pic) {
    // The order of the kinds matters. Index 2 (top row, third column) is A and index 6 below it is
    // C, while 4 and 5 are A; swapping 2 and 6 makes the second row A, A, A.
    const int A = int(GemType::choOne), B = int(GemType::donutTwo), C = int(GemType::x4);
    auto cells = MiniBoard(art, pic, 4, 3, 130.f, {0.f, 10.f}, {B, C, A, B, A, A, C, B, C, B, B, C});
    // Dragged down a cell, the top gem completes the row of three under it.
    Decor(pic, Place::Center({140.f, 140.f}, cells[2] + Vec2{50.f, -40.f}), art.Picture("icon_hint"));
    // Cells 2 and 6 are centred at (65, 140) and (65, 10), so the arrow sits at their midpoint
    // (65, 75), moved 10 to the left.
    Arrow(art, pic, (cells[2] + cells[6]) * 0.5f + Vec2{-10.f, 0.f}, 90.f, -90.f);
}

void WordPicture(const ArtSet& art, SceneObject* pic) {
    const int W = int(GemType::word);
    // The word gem is at index 1, straight above cell 5, so an arrow placed from cell 5 continues
    // the gem's column down to the slots.
    auto cells = MiniBoard(art, pic, 4, 2, 120.f, {0.f, 120.f},
                           {int(GemType::z1), W, int(GemType::z4), int(GemType::z1), int(GemType::z5), int(GemType::z4),
                            int(GemType::z1), int(GemType::z5)});
    // Cell 5 is at (-60, 60), which puts the arrow at (-60, -35), nearly in line with the open
    // slot 1 at x = -55.
    Arrow(art, pic, cells[5] + Vec2{0.f, -95.f}, 70.f, -90.f);
    // The hidden word's slots: the letter the gem opened shows.
    const char* letters[] = {"", "A", "", ""};
    for (int i = 0; i < 4; ++i) {
        Vec2 p{(float(i) - 1.5f) * 110.f, -220.f};
        UIImage* slot = Decor(pic, Place::Center({96.f, 112.f}, p), art.Picture(i == 1 ? "slot_open" : "slot_closed"));
        // The text is a child of its slot, so it moves and scales with it. An entry without
        // characters adds no text object.
        if (*letters[i]) AddText(&slot->object(), "", Place::Fill(8.f), letters[i], Style(64.f, kInk, true, 0.f));
    }
}

void GuessPicture(const ArtSet& art, SceneObject* pic) {
    for (int i = 0; i < 4; ++i)
        Decor(pic, Place::Center({96.f, 112.f}, {(float(i) - 1.5f) * 110.f, 170.f}), art.Picture("slot_closed"));
    // The field spans x from -360 to 200 and the button beside it from 220 to 380, leaving a gap
    // of 20.
    UIImage* field = AddImage(pic, "", Place::Center({560.f, 140.f}, {-80.f, -60.f}), art.Picture("panel"));
    field->raycastTarget = false;
    TextStyle typed = Style(70.f, kInk, true, 0.f);
    typed.align = HorizontalAlign::Left;
    // The bar after the letters is plain text standing in for a typing cursor; nothing here can be
    // edited.
    AddText(&field->object(), "", Place::Fill(Padding{40.f, 20.f, 10.f, 10.f}), "CAKE|", typed);
    UIImage* go = AddImage(pic, "", Place::Center({160.f, 140.f}, {300.f, -60.f}), art.Picture("button_green"));
    go->raycastTarget = false;
    Decor(&go->object(), Place::Fill(30.f), art.Picture("icon_next"));
    Decor(pic, Place::Center({140.f, 140.f}, {330.f, -170.f}), art.Picture("icon_hint"));
    for (int i = 0; i < 3; ++i)
        Decor(pic, Place::Center({90.f, 90.f}, {(float(i) - 1.f) * 100.f, -230.f}), art.Picture("icon_star"));
}

void SpecialsPicture(const ArtSet& art, SceneObject* pic) {
    // Pairs each special gem with the picture of its blast. The blast is added first and is larger
    // (280 against 170), so it shows around the gem.
    const struct {
        GemType kind;
        const char* burst;
    } specials[] = {{GemType::bomb, "fx_bomb_ring_2"},
                    {GemType::bombArt, "fx_lollipop_cross_2"},
                    {GemType::bombFirework, "fx_firework_burst_2"}};
    for (int i = 0; i < 3; ++i) {
        Vec2 p{(float(i) - 1.f) * 270.f, 40.f};
        Decor(pic, Place::Center({280.f, 280.f}, p), art.Picture(specials[i].burst));
        Decor(pic, Place::Center({170.f, 170.f}, p), art.GemPicture(int(specials[i].kind)));
    }
}

void JokersPicture(const ArtSet& art, SceneObject* pic) {
    // `icons` and `colours` are read with the same index, so they must keep the same length and
    // order.
    const char* icons[] = {"icon_dynamite", "icon_lollipop", "icon_firework", "icon_hint"};
    const char* colours[] = {"button_round_red", "button_round_purple", "button_round_orange", "button_round_blue"};
    for (int i = 0; i < 4; ++i) {
        Vec2 p{(float(i) - 1.5f) * 200.f, 120.f};
        UIImage* round = Decor(pic, Place::Center({180.f, 180.f}, p), art.Picture(colours[i]));
        Decor(&round->object(), Place::Fill(30.f), art.Picture(icons[i]));
    }
    auto cells =
        MiniBoard(art, pic, 3, 1, 120.f, {0.f, -170.f}, {int(GemType::y1), int(GemType::bomb), int(GemType::y3)});
    // Cell 1 is the middle one, holding the bomb, so the hand's offset places it over that gem's
    // lower right.
    Decor(pic, Place::Center({130.f, 130.f}, cells[1] + Vec2{60.f, -50.f}), art.Picture("icon_hint"));
    Decor(pic, Place::Center({90.f, 90.f}, {330.f, -170.f}), art.Picture("icon_diamond"));
}

void ObstaclesPicture(const ArtSet& art, SceneObject* pic) {
    const float cell = 150.f;
    // `over` decides whether the tile is added after the gem, covering it, or before it. A `gem`
    // of -1 leaves the tile bare. An entry with `over` set must name a tile, because that branch
    // does not check for an empty name.
    const struct {
        const char* tile;
        int gem;
        bool over;
    } cells[] = {{"tile_breakable_3", int(GemType::a1), false},
                 {"tile_lock_3", int(GemType::a3), true},
                 {"tile_concrete_3", -1, false},
                 {"", int(GemType::stone), false},
                 {"", int(GemType::stoneSabit), false}};
    for (int i = 0; i < 5; ++i) {
        // Five cells at a step of 164 take 4 * 164 + 150 = 806 units, which fits the picture's
        // width of 860.
        Vec2 p{(float(i) - 2.f) * (cell + 14.f), 20.f};
        Decor(pic, Place::Center({cell, cell}, p), art.Picture(i % 2 ? "tile_dark" : "tile_light"));
        if (!cells[i].over && *cells[i].tile) Decor(pic, Place::Center({cell, cell}, p), art.Picture(cells[i].tile));
        if (cells[i].gem >= 0) Decor(pic, Place::Center({cell * 0.9f, cell * 0.9f}, p), art.GemPicture(cells[i].gem));
        if (cells[i].over) Decor(pic, Place::Center({cell, cell}, p), art.Picture(cells[i].tile));
    }
}

void StarsPicture(const ArtSet& art, SceneObject* pic) {
    // Raises the middle star by 50, so the three form a shallow arch.
    const float lift[] = {0.f, 50.f, 0.f};
    for (int i = 0; i < 3; ++i)
        Decor(pic, Place::Center({220.f, 220.f}, {(float(i) - 1.f) * 230.f, 60.f + lift[i]}), art.Picture("star_big"));
    Decor(pic, Place::Center({150.f, 150.f}, {-90.f, -190.f}), art.Picture("icon_clock"));
    TextStyle t = Style(72.f, Color::White(), true, 5.f);
    AddText(pic, "", Place::Center({260.f, 110.f}, {110.f, -190.f}), "1/3", t);
}

// `topic` is the middle part of the text keys: "match" reads "howto.match.title" and
// "howto.match.body". A new topic needs both texts in both languages.
struct HowToPage {
    const char* topic;
    void (*picture)(const ArtSet&, SceneObject*);
};
// The order here is the order of the pages, and the dots follow its length.
constexpr HowToPage kPages[] = {
    {"match", MatchPicture},   {"word", WordPicture},           {"guess", GuessPicture}, {"specials", SpecialsPicture},
    {"jokers", JokersPicture}, {"obstacles", ObstaclesPicture}, {"stars", StarsPicture}};

// Every page of one language, with its own title and its step buttons.
SceneObject* PageSet(const ArtSet& art, SceneObject* card, const std::string& name, const std::string& language,
                     HowTo** out) {
    // Holds `language` by reference, which is fine only because the lambda is used within this
    // call and never stored.
    auto text = [&language](const std::string& key) { return uitext::GetIn(language, key); };
    SceneObject* set = AddPanel(card, name, Place::Fill());
    auto* howTo = set->AddComponent<HowTo>();

    UIImage* ribbon = AddImage(set, "", Place::At({0.5f, 1.f}, {760.f, 200.f}, {0.f, 80.f}), art.Picture("ribbon"));
    ribbon->raycastTarget = false;
    AddText(&ribbon->object(), "", Place::Fill(Padding{120.f, 120.f, 30.f, 70.f}), text("howto.title"),
            Style(76.f, Color::White(), true, 5.f));

    int index = 0;
    for (const HowToPage& entry : kPages) {
        const std::string topic = entry.topic;
        // Keeps 150 and 220 units of the card's 1600 free, leaving 1230. The picture takes 640 and
        // the body 380, so the title's 100 fits in the remaining 210.
        SceneObject* page =
            AddNode(set, "howToPage" + std::to_string(index + 1), Place::Fill(Padding{40.f, 40.f, 150.f, 220.f}));
        SceneObject* pic = AddNode(page, "", Place::At({0.5f, 1.f}, kPicture));
        UIImage* back = pic->AddComponent<UIImage>(art.Picture("pill"), Color{90, 60, 160, 255});
        back->raycastTarget = false;
        entry.picture(art, pic);
        AddText(page, "howToTitle", Place::Center({860.f, 100.f}, {0.f, -80.f}), text("howto." + topic + ".title"),
                Style(72.f, kInk, true, 0.f));
        TextStyle body = Style(50.f, kInk, false, 0.f);
        body.wrap = true;
        body.verticalAlign = VerticalAlign::Top;
        AddText(page, "howToBody", Place::Bottom(380.f), text("howto." + topic + ".body"), body);
        howTo->pages.push_back(page);
        ++index;
    }

    SceneObject* nav = AddNode(set, "", Place::Bottom(170.f, 40.f));
    howTo->prevButton = RoundButton(art, nav, "howToPrevButton", Place::At({0.f, 0.5f}, {140.f, 140.f}, {50.f, 0.f}),
                                    "blue", "icon_prev");
    UIButton* next = Button(art, nav, "howToNextButton", Place::At({1.f, 0.5f}, {320.f, 140.f}, {-50.f, 0.f}), "green",
                            "", "", 60.f);
    TextStyle label = Style(60.f, Color::White(), true, 5.f);
    // Both labels fill the same area of one button, so at most one should be visible at a time;
    // HowTo gets both to switch between them.
    howTo->nextLabel =
        &AddText(&next->object(), "", Place::Fill(Padding{20.f, 20.f, 12.f, 22.f}), text("howto.next"), label)
             ->object();
    howTo->doneLabel =
        &AddText(&next->object(), "", Place::Fill(Padding{20.f, 20.f, 12.f, 22.f}), text("howto.done"), label)
             ->object();
    howTo->nextButton = next;
    const int count = int(howTo->pages.size());
    for (int i = 0; i < count; ++i) {
        // Dots are added in page order, so dot i belongs to page i. With 7 pages, x runs from -190
        // to 50; the shift of -70 allows for the next button being wider than the previous one.
        UIImage* dot =
            AddImage(nav, "", Place::Center({30.f, 30.f}, {(float(i) - float(count - 1) * 0.5f) * 40.f - 70.f, 0.f}),
                     art.Picture("fx_particle"));
        dot->raycastTarget = false;
        howTo->dots.push_back(dot);
    }
    // The listeners keep a raw pointer to the component, which lives on `set`, the ancestor of
    // both buttons.
    howTo->prevButton->onClick.AddListener([howTo] { howTo->Prev(); });
    next->onClick.AddListener([howTo] { howTo->Next(); });
    // Runs once the pages, dots, labels and buttons have all been handed over.
    howTo->ShowPage(0);
    *out = howTo;
    return set;
}

}  // namespace

HowToWidgets BuildHowToPanel(SceneObject* canvas, const ArtSet& art) {
    HowToWidgets w;
    SceneObject* card = CardPanel(art, canvas, "howToPanel", kCard, &w.howToPanel);
    w.howToEn = PageSet(art, card, "howToEn", "En", &w.pagesEn);
    w.howToTr = PageSet(art, card, "howToTr", "Tr", &w.pagesTr);
    // Both sets fill the same card, so one has to be off; English is the one left active.
    w.howToTr->SetActive(false);
    w.closeButton = CloseButton(art, card, "howToCloseButton");
    return w;
}
