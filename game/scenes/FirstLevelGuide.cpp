#include "game/scenes/FirstLevelGuide.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ChangeDue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/board/Board.h"
#include "game/data/GemKinds.h"
#include "game/data/UiText.h"
#include "game/pieces/Gem.h"
#include "game/sound/SfxManager.h"

using engine::Vec2;

namespace {

constexpr const char* kLines[FirstLevelGuide::kStepCount] = {"guide.swap", "guide.wordGem", "guide.answer",
                                                             "guide.jokers"};
constexpr float kGlide = 1.8f;  // one swap shown by the hand, in real seconds

// Null for an empty cell.
std::optional<GemType> KindAt(const Board& board, int x, int y) {
    const Gem* gem = board.allGems.Get(x, y);
    return gem ? std::optional<GemType>(gem->type) : std::nullopt;
}

// Three of one ordinary kind in a row or a column through (x, y), with `kinds` as laid.
bool RunThrough(const Grid<int>& kinds, int x, int y) {
    const int k = kinds.Get(x, y);
    if (k < 0) return false;
    auto count = [&](int dx, int dy) {
        int n = 0;
        for (int i = 1; kinds.InBounds(x + dx * i, y + dy * i) && kinds.Get(x + dx * i, y + dy * i) == k; ++i) ++n;
        return n;
    };
    return count(1, 0) + count(-1, 0) >= 2 || count(0, 1) + count(0, -1) >= 2;
}

engine::Vec2 ScreenCentreOf(const engine::Scene& scene, const char* name) {
    const engine::SceneObject* o = scene.Find(name);
    const auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rt && rt->laidOut() ? rt->ScreenCenter() : Vec2{-1.f, -1.f};
}

void Click() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
}

}  // namespace

bool FirstLevelGuide::Done() { return engine::Prefs::GetInt(kSavedKey, 0) == 1; }

std::optional<FirstLevelGuide::Swap> FirstLevelGuide::FindSwap(const Board& board) {
    const int w = board.allGems.width(), h = board.allGems.height();
    Grid<int> kinds(w, h, -1);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const auto t = KindAt(board, x, y);
            if (t && IsOrdinary(*t) && !board.lockTiles.Get(x, y))
                kinds.Set(x, y, int(*t));  // a locked gem cannot move
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (Cell to : {Cell{x + 1, y}, Cell{x, y + 1}}) {
                if (!kinds.InBounds(to) || kinds.Get(x, y) < 0 || kinds.Get(to) < 0) continue;
                if (kinds.Get(x, y) == kinds.Get(to)) continue;
                Grid<int> swapped = kinds;
                swapped.Set(x, y, kinds.Get(to));
                swapped.Set(to, kinds.Get(x, y));
                if (RunThrough(swapped, x, y) || RunThrough(swapped, to.x, to.y)) return Swap{{x, y}, to};
            }
    return std::nullopt;
}

void FirstLevelGuide::Start() {
    if (!board) board = scene().FindObjectOfType<Board>();
    if (guidePanel) guidePanel->SetActive(false);
    if (guideNextButton) guideNextButton->onClick.AddListener([this] { Next(); });
    if (guideSkipButton) guideSkipButton->onClick.AddListener([this] { Skip(); });
}

// The round starts when the board loses its not-started hold; the guide comes up then, once.
bool FirstLevelGuide::ShouldBegin() {
    if (step_ || !board) return false;
    // Until the round starts (or while it waits for the board's rest) the answer is no
    // whatever is saved: spare every frame the two reads of the saved data.
    const bool starting = wasHeld_ && !board->HasHold(InputHold::NotStarted);
    if (!started_ && !starting) return false;
    if (Done()) return false;
    if (engine::Prefs::GetInt("currentLevel", 0) != levelIndex) return false;
    if (starting) started_ = true;
    // Not over another screen (an ad that came with the round's start, the pause): after it.
    if (auto* stack = engine::ScreenStack::Of(scene()); stack && stack->HasModal()) return false;
    if (engine::Time::timeScale <= 0.f) return false;
    return started_ && BoardAtRest();
}

bool FirstLevelGuide::BoardAtRest() {
    constexpr int kStillFrames = 3;
    std::vector<Vec2> now;
    for (int x = 0; x < board->allGems.width(); ++x)
        for (int y = 0; y < board->allGems.height(); ++y)
            if (const Gem* gem = board->allGems.Get(x, y)) now.push_back(gem->object().position());
    bool still = now.size() == lastPositions_.size();
    for (size_t i = 0; still && i < now.size(); ++i)
        still = std::fabs(now[i].x - lastPositions_[i].x) < 1e-4f && std::fabs(now[i].y - lastPositions_[i].y) < 1e-4f;
    lastPositions_ = std::move(now);
    stillFrames_ = still && board->currentState() == BoardState::move ? stillFrames_ + 1 : 0;
    return stillFrames_ >= kStillFrames;
}

void FirstLevelGuide::Update() {
    if (ShouldBegin()) {
        started_ = false;
        Begin();
    }
    if (board) wasHeld_ = board->HasHold(InputHold::NotStarted);
    if (step_) PlaceHand();
}

void FirstLevelGuide::Begin() {
    if (!guidePanel) return;
    resumeScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0.f;
    if (auto* stack = engine::ScreenStack::Of(scene()))
        stack->Push(*guidePanel, {true, [this] { Skip(); }});
    else
        guidePanel->SetActive(true);
    ShowStep(Step::Swap);
}

void FirstLevelGuide::ShowStep(Step step) {
    step_ = step;
    stepShownAt_ = engine::Time::unscaledTime;
    if (step == Step::Swap && board) swap_ = FindSwap(*board);
    if (guideText) guideText->text = uitext::Get(kLines[int(step)]);
    const bool last = int(step) == kStepCount - 1;
    if (nextLabel) nextLabel->text = uitext::Get(last ? "guide.done" : "guide.next");
    PlaceHand();
}

void FirstLevelGuide::Next() {
    if (!step_) return;
    Click();
    const int next = int(*step_) + 1;
    if (next >= kStepCount)
        Finish();
    else
        ShowStep(Step(next));
}

void FirstLevelGuide::Skip() {
    if (!step_) return;
    Click();
    Finish();
}

void FirstLevelGuide::Finish() {
    engine::Prefs::SetInt(kSavedKey, 1);
    step_.reset();
    if (auto* stack = engine::ScreenStack::Of(scene()); stack && guidePanel)
        stack->Pop(*guidePanel);
    else if (guidePanel)
        guidePanel->SetActive(false);
    // Given back only if still ours: something that stopped the game meanwhile keeps it stopped.
    if (engine::Time::timeScale == 0.f) engine::Time::timeScale = resumeScale_ > 0.f ? resumeScale_ : 1.f;
}

bool FirstLevelGuide::Targets(Vec2& from, Vec2& to) const {
    const engine::Scene& s = scene();
    const engine::Camera* cam = engine::Camera::main();
    auto gemScreen = [&](Cell c) -> std::optional<Vec2> {
        const Gem* gem = board ? board->allGems.Get(c.x, c.y) : nullptr;
        if (!gem || !cam) return std::nullopt;
        return cam->WorldToScreen(gem->object().position());
    };
    switch (step_.value_or(Step::Swap)) {
        case Step::Swap: {
            if (swap_) {
                auto a = gemScreen(swap_->from), b = gemScreen(swap_->to);
                if (a && b) {
                    from = *a;
                    to = *b;
                    return true;
                }
            }
            // No swap to show: the middle of the board.
            const int w = board ? board->allGems.width() : 0, h = board ? board->allGems.height() : 0;
            auto mid = gemScreen({w / 2, h / 2});
            from = to = mid.value_or(engine::Camera::ScreenSize() * 0.5f);
            return false;
        }
        case Step::WordGem: {
            to = ScreenCentreOf(s, "wordSlots");
            if (board)
                for (int x = 0; x < board->allGems.width(); ++x)
                    for (int y = 0; y < board->allGems.height(); ++y)
                        if (KindAt(*board, x, y) == GemType::word)
                            if (auto g = gemScreen({x, y})) {
                                from = *g;
                                return true;
                            }
            from = to;
            return false;
        }
        case Step::Answer: from = to = ScreenCentreOf(s, "answerField"); return false;
        case Step::Jokers:
            from = ScreenCentreOf(s, "objDinamit");
            to = ScreenCentreOf(s, "objHand");
            return true;
    }
    return false;
}

void FirstLevelGuide::PlaceHand() {
    if (!hand || !guidePanel) return;
    const auto* panelRt = guidePanel->GetComponent<engine::RectTransform>();
    auto* handRt = hand->GetComponent<engine::RectTransform>();
    if (!panelRt || !handRt || !panelRt->laidOut()) return;
    Vec2 from, to;
    const bool slides = Targets(from, to) && (from.x != to.x || from.y != to.y);
    // Posed 30 times a second: as smooth for a hand this slow, and half the redraws.
    constexpr double kPosesPerSecond = 30.0;
    const double shownFor = engine::Time::unscaledTime - stepShownAt_;
    const double pose = std::floor(shownFor * kPosesPerSecond + 1e-4);
    const engine::UiFrame& frame = panelRt->frame();
    const engine::Rect area = panelRt->rect();
    const Vec2 centre{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    struct Placed {
        Vec2 at;
        bool low;
        bool operator==(const Placed& o) const { return at.x == o.at.x && at.y == o.at.y && low == o.low; }
    };
    // Where the hand stands at a pose: the same sum for the pose shown and for the poses ahead.
    const auto placedAt = [&](double p) {
        const float t = float(p / kPosesPerSecond);
        Vec2 local;
        float press = 0.f;  // canvas units the fingertip dips, as if pressing
        if (slides) {
            // Rest on the first, slide to the second, rest there: a drag as a player makes it.
            const float phase = std::fmod(t, kGlide) / kGlide;
            const float k = std::clamp((phase - 0.25f) / 0.5f, 0.f, 1.f);
            const float eased = k * k * (3.f - 2.f * k);
            local = frame.ToLocal(from + (to - from) * eased);
            press = phase < 0.25f ? 10.f : 0.f;
        } else {
            local = frame.ToLocal(from);
            press = 14.f * std::fabs(std::sin(t * 3.2f));
        }
        // The hand comes from below a target in the upper part of the screen, from above one low
        // down (the answer field, the jokers), so it never leaves the screen.
        const bool low = local.y - area.y < area.h * 0.4f;
        return Placed{local - centre + Vec2{0.f, low ? press : -press}, low};
    };
    const Placed now = placedAt(pose);
    // The hand next moves at the first pose that stands anywhere else: a window sleeps until then
    // while it rests at either end of its slide, and wakes for nothing that would look the same.
    // Two slides ahead at most; a hand still there by then is looked at again.
    constexpr int kLookAhead = int(2.0 * double(kGlide) * kPosesPerSecond);
    double next = pose + 1.0;
    while (next < pose + kLookAhead && placedAt(next) == now) next += 1.0;
    engine::ChangeDue::InRealSeconds((next - 1e-4) / kPosesPerSecond - shownFor);
    hand->rotation = now.low ? 180.f : 0.f;
    handRt->anchoredPosition = now.at;
    // The card keeps off what the step shows: low over the answer field and the jokers while
    // the board is shown, over the board's middle while those are.
    if (bubble) {
        if (auto* b = bubble->GetComponent<engine::RectTransform>()) {
            const bool boardStep = step_ == Step::Swap || step_ == Step::WordGem;
            const float underBoard = -area.h * 0.5f + b->sizeDelta.y * 0.5f + 30.f;
            b->anchoredPosition = {0.f, boardStep ? underBoard : 60.f};
        }
    }
}

void FirstLevelGuide::DumpState(nlohmann::json& dump) const {
    dump["guide"] = {{"step", step_ ? nlohmann::json(int(*step_)) : nlohmann::json(nullptr)}, {"done", Done()}};
    // The swap the first step points at, while it shows.
    if (step_ == Step::Swap && swap_)
        dump["guide"]["swap"] = {{swap_->from.x, swap_->from.y}, {swap_->to.x, swap_->to.y}};
}
