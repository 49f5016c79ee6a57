/*
 * Builds pieces from the gem, tile and effect templates and reads their components back: kind,
 * size, drawing order, hit points, looks and how long an effect lives. Pictures reach GemTemplates
 * through the callbacks in GemPictures, so the tests about pictures pass in callbacks of their own
 * and build a second set, while the others that need templates use the fixture's. One test reads
 * the board's JSON dump instead, cell by cell.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pieces/Effects.h"
#include "tests/game/board/BoardTestSupport.h"

using namespace boardtest;

class TemplatesTest : public BoardTest {};

namespace {
// Keeps the pool's order, so comparing two results checks the order and any repeats as well as
// which kinds are there.
std::vector<int> Kinds(const std::vector<const GemTemplate*>& pool) {
    std::vector<int> out;
    for (const GemTemplate* t : pool) out.push_back(int(t->type));
    return out;
}
// Counts up from first: Span(3, 4) gives 3, 4, 5, 6. Used on gem kinds, it relies on the kinds of
// a family having consecutive enum values.
std::vector<int> Span(int first, int count) {
    std::vector<int> out;
    for (int k = first; k < first + count; ++k) out.push_back(k);
    return out;
}
}  // namespace

TEST_F(TemplatesTest, ThePoolsHoldWhatTheLevelDesignersAreTold) {
    // The pool of all gems is the ordinary kinds from 0 up, followed by the two stones in this
    // order.
    std::vector<int> all = Span(0, kOrdinaryGemCount);
    all.push_back(int(GemType::stone));
    all.push_back(int(GemType::stoneSabit));
    EXPECT_EQ(Kinds(templates.gemsAll), all);
    EXPECT_EQ(Kinds(templates.gemsAllY), Span(int(GemType::y1), 7));
    EXPECT_EQ(Kinds(templates.gemsAllZ), Span(int(GemType::z1), 7));
    EXPECT_EQ(Kinds(templates.gemsAllC), Span(int(GemType::c1), 7));
    EXPECT_EQ(templates.bomb[0]->type, GemType::bomb);
    EXPECT_EQ(templates.bomb[1]->type, GemType::bombArt);
    EXPECT_EQ(templates.bomb[2]->type, GemType::bombFirework);
    EXPECT_EQ(templates.wordGem->type, GemType::word);
    // Each kind must be found under its own enum value. A kind added to the enum without a
    // template in the matching place fails here.
    for (int k = 0; k < kGemTypeCount; ++k) EXPECT_EQ(int(templates.Of(GemType(k)).type), k);
}

TEST_F(TemplatesTest, EveryGemTemplateBuildsAPieceOfItsKind) {
    int requested = 0;
    GemPictures pictures;
    // Counts the requests and hands back an empty sprite, so the pieces below have to build
    // properly without a picture too.
    pictures.gem = [&requested](int) {
        ++requested;
        return engine::SpritePtr{};
    };
    GemTemplates withPictures(pictures);
    EXPECT_EQ(requested, kGemTypeCount) << "each kind's picture is fetched once, when the templates are made";
    for (int k = 0; k < kGemTypeCount; ++k) {
        SCOPED_TRACE(k);
        const auto type = GemType(k);
        engine::SceneObject* o = scene->Instantiate(withPictures.Of(type).tmpl, {0.f, 0.f});
        Gem* g = o->GetComponent<Gem>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->type, type);
        EXPECT_EQ(g->blastSize, 2);
        EXPECT_EQ(g->scoreDestroy, type == GemType::stone || type == GemType::stoneSabit ? 2 : 1);
        EXPECT_TRUE(bool(g->destroyEffect));
        auto* collider = o->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->size, (engine::Vec2{1.f, 1.f}));
        // The word gem shows its closed look, a child, until its letter opens.
        engine::SceneObject* look = type == GemType::word ? o->children()[1] : o;
        auto* sprite = look->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        // The picture is 0.9 wide in a cell of 1, which leaves 0.05 free on each side, while the
        // collider above fills the whole cell.
        EXPECT_EQ(sprite->size, (engine::Vec2{0.9f, 0.9f}));
        // Gems draw strictly between the two tile layers: over a floor tile and under a lock.
        EXPECT_GT(sprite->sortingOrder, GemTemplates::kOrderFloorTile);
        EXPECT_LT(sprite->sortingOrder, GemTemplates::kOrderLockTile);
    }
}

TEST_F(TemplatesTest, TheWordGemHasAClosedAndAnOpenedLookAndAHintAnimation) {
    engine::SceneObject* o = scene->Instantiate(templates.wordGem->tmpl, {0.f, 0.f});
    const auto& looks = o->children();
    // The order of the children matters, because looks are picked by index: 1 is the closed look
    // and 2 the opened one.
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_TRUE(looks[1]->activeSelf());
    EXPECT_FALSE(looks[2]->activeSelf());
    auto* anim = o->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->states.count("hintAnim"));
    Gem* g = o->GetComponent<Gem>();
    Frame();
    g->HintClicked();
    EXPECT_EQ(anim->currentState(), "hintAnim");
    RunFor(1.2f);
    EXPECT_NEAR(anim->object().localScale.x, 1.f, 0.001f) << "the pulse ends at rest size";
}

TEST_F(TemplatesTest, TilesCarryTheirHitPointsAndDrawAroundTheGems) {
    struct Case {
        const engine::Template* tmpl;
        int hitPoints;
        int order;
    };
    using T = GemTemplates;
    // A lock draws over the gem it holds, so it has an order of its own; breakable and concrete
    // tiles share the floor's.
    const Case cases[] = {{&templates.bgTileBreakableTemplate, T::kBreakableHitPoints, T::kOrderFloorTile},
                          {&templates.bgTileLockTemplate, T::kLockHitPoints, T::kOrderLockTile},
                          {&templates.bgTileConcreteTemplate, T::kConcreteHitPoints, T::kOrderFloorTile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl->name);
        engine::SceneObject* o = scene->Instantiate(*c.tmpl, {0.f, 0.f});
        ASSERT_NE(o->GetComponent<BackgroundTile>(), nullptr);
        EXPECT_EQ(o->GetComponent<BackgroundTile>()->hitPoints, c.hitPoints);
        EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sortingOrder, c.order);
    }
    engine::SceneObject* plain = scene->Instantiate(templates.bgTileTemplate, {0.f, 0.f});
    // A plain tile has no BackgroundTile, so there are no hit points on it to take.
    EXPECT_EQ(plain->GetComponent<BackgroundTile>(), nullptr);
}

// The board never removes a trail or a destroy effect, so each must end itself, and soon.
TEST_F(TemplatesTest, NoEffectTheBoardLeavesBehindOutlivesASecond) {
    int made = 0;
    for (int k = 0; k < kGemTypeCount; ++k) {
        engine::SceneObject* gem = scene->Instantiate(templates.Of(GemType(k)).tmpl, {0.f, 0.f});
        scene->Instantiate(gem->GetComponent<Gem>()->destroyEffect, {0.f, 0.f});
        // The gem goes but its effect stays: the effect is an object of its own and has to end
        // without the gem's help.
        scene->Destroy(gem);
        ++made;
    }
    scene->Instantiate(templates.trailTemplate, {0.f, 0.f});
    ++made;
    // Makes sure every effect really appeared, one per kind plus the trail. Without this the count
    // of zero at the end would also pass if nothing had been made.
    EXPECT_EQ(CountNamed("destroyEffect") + CountNamed("trail"), made);
    RunFor(1.f);
    EXPECT_EQ(CountNamed("destroyEffect") + CountNamed("trail"), 0);
}

TEST_F(TemplatesTest, TheEffectMoversMoveAsTheyShould) {
    engine::SceneObject* o = scene->Create("mover");
    auto* fw = o->AddComponent<FireworkMove>();
    auto* turn = o->AddComponent<TurnAround>();
    RunFor(0.5f);
    // Both movers sit on one object, so this also shows that turning does not bend the flight:
    // half a second at 10 units a second gives 5.
    EXPECT_NEAR(o->position().x, 5.f, 0.01f) << "10 units a second on each axis";
    EXPECT_NEAR(o->position().y, 5.f, 0.01f);
    EXPECT_NEAR(o->depth, 5.f, 0.01f);
    // Half a second is 30 frames, and 30 steps of -0.2 make -6. The turn goes by frames, not by
    // time, so another frame rate would change it.
    EXPECT_NEAR(o->rotation, -0.2f * 30, 0.001f) << "a fixed step per frame, clockwise";
    (void)fw;
    (void)turn;

    engine::SceneObject* t = scene->Create("glider");
    auto* glide = t->AddComponent<DestroyTrailMove>();
    glide->targetPos = {3, 0};
    Frame();
    EXPECT_EQ(t->position().x, 0.f) << "nothing moves before canMove";
    glide->canMove = true;
    Frame();
    // One frame covers 20/60, a third, of the 3 units to the target, so x is 1 after it.
    EXPECT_NEAR(t->position().x, 3.f * (20.f / 60.f), 0.001f);
}

TEST_F(TemplatesTest, TheDumpShowsTheBoardCellByCell) {
    // clang-format off
    BuildLaid({"ab#",
               "c.D"},
              {{1, 0, TileKind::Concrete}, {0, 0, TileKind::Breakable}, {2, 0, TileKind::Lock}});
    // clang-format on
    board->shuffleStart = true;
    nlohmann::json dump;
    board->DumpState(dump);
    const auto& b = dump["board"];
    EXPECT_EQ(b["width"], 3);
    EXPECT_EQ(b["height"], 2);
    EXPECT_EQ(b["level"], 0);
    EXPECT_EQ(b["currentState"], "move");
    EXPECT_EQ(b["currentJokerState"], "passive");
    EXPECT_EQ(b["shuffleStart"], true);
    // Cells are indexed by column, then by row from the bottom. The a is in the upper row at
    // [0][1] with kind 0, and the c is below it at [0][0] with kind 2.
    EXPECT_EQ(b["cells"][0][1], 0);
    EXPECT_EQ(b["cells"][0][0], 2);
    EXPECT_EQ(b["cells"][2][0], int(GemType::bomb));
    // An empty cell is null and not 0, since 0 is the kind of a real gem. A blank cell is null
    // here as well, and the blank table tells the two apart.
    EXPECT_TRUE(b["cells"][1][0].is_null());
    EXPECT_TRUE(b["cells"][2][1].is_null());
    EXPECT_EQ(b["blank"][2][1], true);
    EXPECT_EQ(b["blank"][0][0], false);
    EXPECT_EQ(b["concrete"][1][0], GemTemplates::kConcreteHitPoints);
    EXPECT_EQ(b["breakable"][0][0], GemTemplates::kBreakableHitPoints);
    EXPECT_EQ(b["lock"][2][0], GemTemplates::kLockHitPoints);
    EXPECT_TRUE(b["lock"][0][0].is_null());
    // The a, b, c and D count; the empty cell and the blank one do not.
    EXPECT_EQ(b["gemCount"], 4);
}

// Pictures come from whoever draws them; here each name gets a sprite that carries it.
TEST_F(TemplatesTest, PicturesArriveWhereTheyBelong) {
    auto named = [](std::string name) { return engine::MakeSprite(std::move(name), engine::Image(1, 1)); };
    GemPictures pictures;
    pictures.gem = [named](int k) { return named("gem " + std::to_string(k)); };
    pictures.picture = [named](std::string_view n) { return named(std::string(n)); };
    // Two frames are enough to tell whether an animation has moved on from its first picture.
    pictures.frames = [named](std::string_view base) {
        return std::vector<engine::SpritePtr>{named(std::string(base) + "_0"), named(std::string(base) + "_1")};
    };
    GemTemplates art(pictures);
    auto shown = [](engine::SceneObject* o) {
        auto* s = o->GetComponent<engine::SpriteRenderer>();
        // A missing renderer and an empty sprite both read as none, so a check on an unlit look
        // compares names and does not touch a null sprite.
        return s && s->sprite ? s->sprite->name : std::string("none");
    };

    // The plain tile picks its shade from where it is placed. Neighbours differ and diagonal cells
    // match: (0, 0) is light, (1, 0) dark and (1, 1) light again.
    EXPECT_EQ(shown(scene->Instantiate(art.bgTileTemplate, {0.f, 0.f})), "tile_light");
    EXPECT_EQ(shown(scene->Instantiate(art.bgTileTemplate, {1.f, 0.f})), "tile_dark");
    EXPECT_EQ(shown(scene->Instantiate(art.bgTileTemplate, {1.f, 1.f})), "tile_light");

    engine::SceneObject* concrete = scene->Instantiate(art.bgTileConcreteTemplate, {0.f, 0.f});
    EXPECT_EQ(shown(concrete), "tile_concrete_3");
    concrete->GetComponent<BackgroundTile>()->TakeDamage(1);
    // The look is read after a frame has run; one point of damage takes the picture from number 3
    // to number 2.
    Frame();
    EXPECT_EQ(shown(concrete), "tile_concrete_2") << "one look more worn per lost hit point";

    engine::SceneObject* gem = scene->Instantiate(art.Of(GemType::a4).tmpl, {0.f, 0.f});
    EXPECT_EQ(shown(gem), "gem " + std::to_string(int(GemType::a4)));
    engine::SceneObject* pop = scene->Instantiate(gem->GetComponent<Gem>()->destroyEffect, {0.f, 0.f});
    EXPECT_EQ(shown(pop), "fx_destroy_0");
    // Long enough for the second frame to show and short enough that the effect has not yet ended
    // itself.
    RunFor(0.3f);
    EXPECT_EQ(shown(pop), "fx_destroy_1");

    engine::SceneObject* word = scene->Instantiate(art.wordGem->tmpl, {0.f, 0.f});
    EXPECT_EQ(shown(word->children()[1]), "gem " + std::to_string(int(GemType::word)));
    EXPECT_EQ(shown(word->children()[2]), "word_open");
    word->GetComponent<Gem>()->HintClicked();
    EXPECT_EQ(shown(word->children()[0]), "word_hint_0") << "the glow lights with the hint";
    RunFor(1.1f);
    // The glow is child 0 and lights only for the hint: after 1.1 s it has no picture again, while
    // the closed look is a separate child.
    EXPECT_EQ(shown(word->children()[0]), "none");

    // The trail is one still picture, so its name has no number. The two bursts are animated and
    // start on the first of their frames.
    EXPECT_EQ(shown(scene->Instantiate(art.trailTemplate, {0.f, 0.f})), "fx_firework_spark");
    EXPECT_EQ(shown(scene->Instantiate(art.lolSpriteTemplate, {0.f, 0.f})), "fx_lollipop_cross_0");
    EXPECT_EQ(shown(scene->Instantiate(art.fireworkSpriteTemplate, {0.f, 0.f})), "fx_firework_burst_0");
}
