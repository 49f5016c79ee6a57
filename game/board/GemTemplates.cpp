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

namespace {
constexpr float kPi = 3.14159265f;

int ScoreOf(GemType t) {
    if (IsOrdinary(t)) return GemTemplates::kOrdinaryScore;
    if (t == GemType::stone || t == GemType::stoneSabit) return GemTemplates::kStoneScore;
    if (t == GemType::word) return GemTemplates::kWordScore;
    return GemTemplates::kSpecialScore;
}

// The pop a gem leaves behind: its own picture swelling and fading. A dynamite's is bigger.
engine::Template DestroyEffectOf(GemType t, SpritePtr picture) {
    const bool big = t == GemType::bomb;
    return {"destroyEffect", [picture, big](SceneObject& o) {
                o.AddComponent<engine::SpriteRenderer>(picture, Vec2{GemTemplates::kGemSize, GemTemplates::kGemSize},
                                                       GemTemplates::kOrderEffect);
                auto* burst = o.AddComponent<DestroyBurst>();
                burst->lifetime = big ? 0.5f : 0.35f;
                burst->endScale = big ? 2.5f : 1.5f;
            }};
}

// Two soft pulses of the closed look, ending at rest size, so the player sees which gems the
// hint can take.
engine::AnimationState HintPulse() {
    engine::AnimationState s;
    s.duration = 1.f;
    s.loop = false;
    s.apply = [](SceneObject& o, float t) {
        const float k = 1.f + 0.15f * std::sin(4.f * kPi * engine::Clamp01(t));
        o.localScale = {k, k};
    };
    return s;
}

engine::Template GemTemplateOf(GemType t, const GemPictures& pictures) {
    const SpritePtr picture = pictures.Gem(int(t));
    const engine::Template effect = DestroyEffectOf(t, picture);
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
    // The word gem's looks are children the gem switches between: [1] closed, [2] opened.
    const SpritePtr frame = pictures.Picture("wordFrame");
    const SpritePtr opened = pictures.Picture("wordOpened");
    return {std::string(GemTypeName(t)), [t, picture, frame, opened, effect, score, size](SceneObject& o) {
                o.AddComponent<engine::BoxCollider>(Vec2{1.f, 1.f});
                Gem* g = o.AddComponent<Gem>();
                g->type = t;
                g->scoreDestroy = score;
                g->destroyEffect = effect;
                engine::Scene& s = o.scene();
                s.Create("frame", &o)->AddComponent<engine::SpriteRenderer>(frame, size, GemTemplates::kOrderGem);
                SceneObject* closed = s.Create("closed", &o);
                closed->AddComponent<engine::SpriteRenderer>(picture, size, GemTemplates::kOrderGem + 1);
                closed->AddComponent<engine::Animator>()->AddState("hintAnim", HintPulse());
                SceneObject* open = s.Create("opened", &o);
                open->AddComponent<engine::SpriteRenderer>(opened, size, GemTemplates::kOrderGem + 1);
                open->SetActive(false);
            }};
}

engine::Template TileTemplate(std::string name, SpritePtr picture, int order, int hitPoints) {
    return {std::move(name), [picture, order, hitPoints](SceneObject& o) {
                o.AddComponent<engine::SpriteRenderer>(picture, Vec2{1.f, 1.f}, order);
                if (hitPoints > 0) o.AddComponent<BackgroundTile>()->hitPoints = hitPoints;
            }};
}

std::vector<const GemTemplate*> Range(const std::array<GemTemplate, kGemTypeCount>& gems, GemType first, int count) {
    std::vector<const GemTemplate*> out;
    for (int k = int(first); k < int(first) + count; ++k) out.push_back(&gems[size_t(k)]);
    return out;
}
} // namespace

GemTemplates::GemTemplates(const GemPictures& pictures) {
    for (int k = 0; k < kGemTypeCount; ++k) {
        const auto t = static_cast<GemType>(k);
        gems_[size_t(k)] = {t, GemTemplateOf(t, pictures)};
    }

    gemsAll = Range(gems_, GemType::choOne, kOrdinaryGemCount);
    gemsAll.push_back(&Of(GemType::stone));
    gemsAll.push_back(&Of(GemType::stoneSabit));
    gemsAllY = Range(gems_, GemType::y1, 7);
    gemsAllZ = Range(gems_, GemType::z1, 7);
    gemsAllC = Range(gems_, GemType::c1, 7);
    bomb[0] = &Of(GemType::bomb);
    bomb[1] = &Of(GemType::bombArt);
    bomb[2] = &Of(GemType::bombFirework);
    wordGem = &Of(GemType::word);

    bgTileTemplate = TileTemplate("BG Tile", pictures.Picture("bgTile"), kOrderBgTile, 0);
    bgTileBreakableTemplate =
        TileTemplate("Breakable Tile", pictures.Picture("tileBreakable"), kOrderFloorTile, kBreakableHitPoints);
    bgTileLockTemplate = TileTemplate("Lock Tile", pictures.Picture("tileLock"), kOrderLockTile, kLockHitPoints);
    bgTileConcreteTemplate =
        TileTemplate("Concrete Tile", pictures.Picture("tileConcrete"), kOrderFloorTile, kConcreteHitPoints);

    // A trail glides to the gem it picked and ends itself once it has got there.
    const SpritePtr trail = pictures.Picture("trail");
    trailTemplate = {"trail", [trail](SceneObject& o) {
                         o.AddComponent<engine::SpriteRenderer>(trail, Vec2{0.5f, 0.5f}, kOrderEffect);
                         o.AddComponent<TrailMove>();
                         o.AddComponent<DestroyTrailMove>();
                     }};
    // The bursts are ended by the board's own timers.
    const SpritePtr lolBurst = pictures.Picture("lollipopBurst");
    lolSpriteTemplate = {"lollipopBurst", [lolBurst](SceneObject& o) {
                             o.AddComponent<engine::SpriteRenderer>(lolBurst, Vec2{5.f, 5.f}, kOrderEffect);
                             o.AddComponent<TurnAround>();
                         }};
    const SpritePtr fwBurst = pictures.Picture("fireworkBurst");
    const SpritePtr rocket = pictures.Picture("fireworkRocket");
    fireworkSpriteTemplate = {"fireworkBurst", [fwBurst, rocket](SceneObject& o) {
                                  o.AddComponent<engine::SpriteRenderer>(fwBurst, Vec2{2.f, 2.f}, kOrderEffect);
                                  SceneObject* r = o.scene().Create("rocket", &o);
                                  r->AddComponent<engine::SpriteRenderer>(rocket, Vec2{0.6f, 0.6f}, kOrderEffect + 1);
                                  r->AddComponent<FireworkMove>();
                              }};
}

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
