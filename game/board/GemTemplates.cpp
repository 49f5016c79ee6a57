/*
 * Builds, in one constructor run, the recipes the board copies its gems, tiles and effects from,
 * and passes them on through WireInto. Pictures are looked up once, while the recipes are built;
 * each recipe is a function that holds those pictures by value and adds components to an empty
 * object later, when a copy is made. The gem recipes are filled in first and stored by kind
 * number, then the pools are gathered as pointers into that same array. Missing pictures are
 * tolerated throughout: a recipe is still made, with a null sprite or an empty frame list.
 */
#include "game/board/GemTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/Collider.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BackgroundTile.h"
#include "game/pieces/Effects.h"
#include "game/pieces/Gem.h"

using engine::SceneObject;
using engine::SpritePtr;
using engine::Vec2;
using Frames = std::vector<SpritePtr>;

namespace {
constexpr float kPi = 3.14159265f;

// Kinds that match none of the three tests, the bombs among them, fall through to the special
// score. A new kind therefore lands there unless it is added above.
int ScoreOf(GemType t) {
    if (IsOrdinary(t)) return GemTemplates::kOrdinaryScore;
    if (t == GemType::stone || t == GemType::stoneSabit) return GemTemplates::kStoneScore;
    if (t == GemType::word) return GemTemplates::kWordScore;
    return GemTemplates::kSpecialScore;
}

// The pop a gem leaves behind: the pop frames where there are some, otherwise the gem's own
// picture swelling and fading. A dynamite's is a ring as wide as its blast.
engine::Template DestroyEffectOf(GemType t, SpritePtr picture, const Frames& pop, const Frames& ring) {
    const bool big = t == GemType::bomb;
    const Frames frames = big ? ring : pop;
    // The captures are copies because the function runs long after this one has returned.
    return {"destroyEffect", [picture, frames, big](SceneObject& o) {
                const float size = big ? 5.f : 1.f;
                o.AddComponent<engine::SpriteRenderer>(picture, Vec2{size, size}, GemTemplates::kOrderEffect);
                auto* burst = o.AddComponent<DestroyBurst>();
                burst->lifetime = big ? 0.5f : 0.35f;
                // With frames, FramePlayer does the showing and DestroyBurst is left to time the
                // effect: equal start and end scale stop the swelling, and fade is switched off.
                // Without frames, DestroyBurst keeps its own scale and fade settings and works on
                // the gem's picture.
                if (!frames.empty()) {
                    auto* player = o.AddComponent<FramePlayer>();
                    player->frames = frames;
                    player->duration = burst->lifetime;
                    burst->endScale = burst->startScale;
                    burst->fade = false;
                }
            }};
}

// Two soft pulses of the closed look with the glow behind it, ending at rest size with the
// glow gone, so the player sees which gems the hint can take.
engine::AnimationState HintPulse(const Frames& glow) {
    engine::AnimationState s;
    s.duration = 1.f;
    s.loop = false;
    s.apply = [glow](SceneObject& o, float t) {
        const float u = engine::Clamp01(t);
        // The sine runs through two full turns while u goes from 0 to 1. At u = 0.125 the scale
        // peaks at 1.15, at 0.375 it dips to 0.85, and at 0.5 and 1 it is back at 1, so the
        // animation ends without a jump.
        const float k = 1.f + 0.15f * std::sin(4.f * kPi * u);
        o.localScale = {k, k};
        // The animation runs on the closed look, so the glow is reached as its sibling, the
        // parent's first child. This holds only while GemTemplateOf creates the glow before the
        // other two looks.
        SceneObject* parent = o.parent();
        if (!parent || parent->children().empty()) return;
        auto* sprite = parent->children()[0]->GetComponent<engine::SpriteRenderer>();
        if (!sprite) return;
        // The glow frames play through twice in one run. With 4 frames, u = 0.3 gives 2.4 and so
        // frame 2, while u = 0.6 gives 4.8, cut to 4, which wraps to frame 0. The empty test comes
        // first because the remainder by a size of zero would be undefined.
        sprite->sprite = glow.empty() || u >= 1.f ? nullptr : glow[size_t(u * 2.f * float(glow.size())) % glow.size()];
    };
    return s;
}

// The destroy effect is itself a template, stored on the gem so that it can be made where the gem
// is destroyed. The word gem is built apart from the rest because it carries no sprite of its own,
// only children that do.
engine::Template GemTemplateOf(GemType t, const GemPictures& pictures, const Frames& pop, const Frames& ring) {
    const SpritePtr picture = pictures.Gem(int(t));
    const engine::Template effect = DestroyEffectOf(t, picture, pop, ring);
    const int score = ScoreOf(t);
    const Vec2 size{GemTemplates::kGemSize, GemTemplates::kGemSize};
    if (t != GemType::word) {
        return {std::string(GemTypeName(t)), [t, picture, effect, score, size](SceneObject& o) {
                    o.AddComponent<engine::SpriteRenderer>(picture, size, GemTemplates::kOrderGem);
                    o.AddComponent<engine::BoxCollider>(Vec2{1.f, 1.f});
                    Gem* g = o.AddComponent<Gem>();
                    g->type = t;
                    g->scoreDestroy = score;
                    g->destroyEffect = effect;
                }};
    }
    // The word gem's looks are children the gem switches between: [1] closed, [2] opened;
    // [0] is the glow the hint animation lights behind them.
    const SpritePtr opened = pictures.Picture("word_open");
    const Frames glow = pictures.Frames("word_hint");
    return {std::string(GemTypeName(t)), [t, picture, opened, glow, effect, score, size](SceneObject& o) {
                o.AddComponent<engine::BoxCollider>(Vec2{1.f, 1.f});
                Gem* g = o.AddComponent<Gem>();
                g->type = t;
                g->scoreDestroy = score;
                g->destroyEffect = effect;
                engine::Scene& s = o.scene();
                // The order of these three Create calls fixes the child indices 0, 1 and 2 that
                // the hint animation and the gem's switching depend on. Both looks are drawn one
                // step above the glow, so it shows only around their edges: it is 1.2 cells wide
                // against their 0.9.
                s.Create("glow", &o)
                    ->AddComponent<engine::SpriteRenderer>(nullptr, Vec2{1.2f, 1.2f}, GemTemplates::kOrderGem);
                SceneObject* closed = s.Create("closed", &o);
                closed->AddComponent<engine::SpriteRenderer>(picture, size, GemTemplates::kOrderGem + 1);
                closed->AddComponent<engine::Animator>()->AddState("hintAnim", HintPulse(glow));
                SceneObject* open = s.Create("opened", &o);
                open->AddComponent<engine::SpriteRenderer>(opened, size, GemTemplates::kOrderGem + 1);
                // The gem starts closed, so the opened look waits inactive.
                open->SetActive(false);
            }};
}

// Wear pictures are named base_1 (most worn) up to base_3 (whole).
Frames WearLooks(const GemPictures& pictures, const std::string& base) {
    Frames looks;
    // A picture that is missing is skipped, so the list can be shorter than three, but it still
    // runs from most worn to whole.
    for (int i = 1; i <= 3; ++i)
        if (SpritePtr p = pictures.Picture(base + "_" + std::to_string(i))) looks.push_back(p);
    return looks;
}

engine::Template ObstacleTemplate(std::string name, Frames looks, int order, int hitPoints) {
    // The last look is the whole one, which a new tile wears. With no looks at all the sprite is
    // null and the tile still gets its hit points.
    const SpritePtr whole = looks.empty() ? nullptr : looks.back();
    return {std::move(name), [whole, looks, order, hitPoints](SceneObject& o) {
                o.AddComponent<engine::SpriteRenderer>(whole, Vec2{1.f, 1.f}, order);
                auto* tile = o.AddComponent<BackgroundTile>();
                tile->hitPoints = hitPoints;
                tile->looks = looks;
            }};
}

// Every kind of the role, or of the set, in kind order.
std::vector<const GemTemplate*> OfRole(const std::array<GemTemplate, kGemTypeCount>& gems, GemRole role) {
    // The pointers lead into the caller's array, not to copies, so they stay valid only as long as
    // that array does.
    std::vector<const GemTemplate*> out;
    for (const GemKind& k : kGemKinds)
        if (k.role == role) out.push_back(&gems[size_t(k.type)]);
    return out;
}
std::vector<const GemTemplate*> OfSet(const std::array<GemTemplate, kGemTypeCount>& gems, GemSet set) {
    std::vector<const GemTemplate*> out;
    for (const GemKind& k : kGemKinds)
        if (k.set == set) out.push_back(&gems[size_t(k.type)]);
    return out;
}
}  // namespace

GemTemplates::GemTemplates(const GemPictures& pictures) {
    const Frames pop = pictures.Frames("fx_destroy");
    const Frames ring = pictures.Frames("fx_bomb_ring");
    // A kind's number doubles as its index in gems_, which Of, OfRole and OfSet rely on when they
    // look a template up by type.
    for (int k = 0; k < kGemTypeCount; ++k) {
        const auto t = static_cast<GemType>(k);
        gems_[size_t(k)] = {t, GemTemplateOf(t, pictures, pop, ring)};
    }

    gemsAll = OfRole(gems_, GemRole::ordinary);
    // The two stones join the ordinary kinds in this pool, at its end.
    gemsAll.push_back(&Of(GemType::stone));
    gemsAll.push_back(&Of(GemType::stoneSabit));
    gemsAllY = OfSet(gems_, GemSet::y);
    gemsAllZ = OfSet(gems_, GemSet::z);
    gemsAllC = OfSet(gems_, GemSet::c);
    bomb[0] = &Of(GemType::bomb);
    bomb[1] = &Of(GemType::bombArt);
    bomb[2] = &Of(GemType::bombFirework);
    wordGem = &Of(GemType::word);

    const SpritePtr light = pictures.Picture("tile_light");
    const SpritePtr dark = pictures.Picture("tile_dark");
    bgTileTemplate = {"BG Tile", [light, dark](SceneObject& o) {
                          o.AddComponent<engine::SpriteRenderer>(light, Vec2{1.f, 1.f}, kOrderBgTile);
                          auto* floor = o.AddComponent<FloorTile>();
                          floor->light = light;
                          floor->dark = dark;
                      }};
    bgTileBreakableTemplate =
        ObstacleTemplate("Breakable Tile", WearLooks(pictures, "tile_breakable"), kOrderFloorTile, kBreakableHitPoints);
    bgTileLockTemplate =
        ObstacleTemplate("Lock Tile", WearLooks(pictures, "tile_lock"), kOrderLockTile, kLockHitPoints);
    bgTileConcreteTemplate =
        ObstacleTemplate("Concrete Tile", WearLooks(pictures, "tile_concrete"), kOrderFloorTile, kConcreteHitPoints);

    // A trail glides to the gem it picked and ends itself once it has got there.
    const SpritePtr spark = pictures.Picture("fx_firework_spark");
    trailTemplate = {"trail", [spark](SceneObject& o) {
                         o.AddComponent<engine::SpriteRenderer>(spark, Vec2{0.5f, 0.5f}, kOrderEffect);
                         o.AddComponent<TrailMove>();
                         o.AddComponent<DestroyTrailMove>();
                     }};
    // The bursts are ended by the board's own timers; their frames run over that time. The
    // lollipop's beams cover its cross (reach 2: five cells), the firework's shell turns while
    // a sparkle drifts off from it.
    const Frames cross = pictures.Frames("fx_lollipop_cross");
    // The sprite starts null because the frames supply the picture. Taking the duration from the
    // board's own constant keeps the frames in step with the timer that ends the burst.
    lolSpriteTemplate = {"lollipopBurst", [cross](SceneObject& o) {
                             o.AddComponent<engine::SpriteRenderer>(nullptr, Vec2{5.f, 5.f}, kOrderEffect);
                             auto* player = o.AddComponent<FramePlayer>();
                             player->frames = cross;
                             player->duration = Board::kLollipopBurstLife;
                         }};
    const Frames shell = pictures.Frames("fx_firework_burst");
    const SpritePtr sparkle = pictures.Picture("fx_sparkle");
    fireworkSpriteTemplate = {"fireworkBurst", [shell, sparkle](SceneObject& o) {
                                  o.AddComponent<engine::SpriteRenderer>(nullptr, Vec2{3.f, 3.f}, kOrderEffect);
                                  auto* player = o.AddComponent<FramePlayer>();
                                  player->frames = shell;
                                  player->duration = Board::kFireworkBurstLife;
                                  o.AddComponent<TurnAround>();
                                  // The sparkle is a child of the shell, placed relative to it and
                                  // drawn one step above.
                                  SceneObject* r = o.scene().Create("rocket", &o);
                                  r->AddComponent<engine::SpriteRenderer>(sparkle, Vec2{0.6f, 0.6f}, kOrderEffect + 1);
                                  r->AddComponent<FireworkMove>();
                              }};
}

// The pools handed over still point at the gem templates held here, so boards wired from the same
// object share them.
void GemTemplates::WireInto(Board& board) const {
    board.gemsAll = gemsAll;
    board.gemsAllY = gemsAllY;
    board.gemsAllZ = gemsAllZ;
    board.gemsAllC = gemsAllC;
    for (int i = 0; i < 3; ++i) board.bomb[i] = bomb[i];
    board.wordGem = wordGem;
    board.bgTileTemplate = bgTileTemplate;
    board.bgTileBreakableTemplate = bgTileBreakableTemplate;
    board.bgTileLockTemplate = bgTileLockTemplate;
    board.bgTileConcreteTemplate = bgTileConcreteTemplate;
    board.trailTemplate = trailTemplate;
    board.lolSpriteTemplate = lolSpriteTemplate;
    board.fireworkSpriteTemplate = fireworkSpriteTemplate;
}
