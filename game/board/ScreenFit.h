#pragma once
#include <optional>
#include <vector>

#include "engine/core/Object.h"

class Board;

// A row of the HUD that the board keeps clear of: a widget hanging from the top of the screen
// or standing on its bottom, and how far it may shrink towards its own pivot (the word's row
// shrinks over a tall board; the others never do).
struct HudRow {
    engine::SceneObject* object = nullptr;
    float smallestScale = 1.f;
};

// Where the HUD leaves the screen free, in screen pixels (y down): from the lowest edge of the
// shown top rows (`top`; `tightTop` with each shrunk as far as it may) to the highest edge of
// the shown bottom rows. Asked of their RectTransforms after the last layout; none while
// neither kind of row is laid out.
struct FreeBand {
    float top = 0.f, tightTop = 0.f, bottom = 0.f;
};
std::optional<FreeBand> FindFreeBand(const std::vector<HudRow>& topRows, const std::vector<HudRow>& bottomRows,
                                     float screenHeight);

// On the game camera, beside CameraPos: makes the board fit whatever window it is shown in.
// On a phone held upright the design's view (CameraPos) stays whenever it keeps the board
// on the screen and clear of the HUD's rows; otherwise, and on every other shape (a desktop
// window, a square one, a wide one), the view is sized and moved so that the board fills the
// free band with a margin. The far and middle background layers then cover the whole view, with
// mirrored copies side by side where the view is wider than their pictures. Refitted whenever
// the screen's size or the rows change.
class ScreenFit : public engine::Component {
public:
    Board* board = nullptr;  // the scene's board when not wired
    std::vector<HudRow> topRows, bottomRows;

    // Cells: how near the design's view may bring the board to a row or the screen's edge, and
    // the margin round the board when the view is fitted to the band.
    static constexpr float kSnug = 0.05f;
    static constexpr float kMargin = 0.35f;
    static constexpr const char* kWingName = "mirrored wing";

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& dump) const override;

    void Refit();
    // The board's cells on screen (pixels, y down), grown by `margin` cells on every side.
    engine::Rect CellsOnScreen(float margin = 0.f) const;
    // The design's view did not keep the board clear, so the view was fitted to the band.
    bool fitted() const { return fitted_; }

private:
    void FitViewToBand(const FreeBand& band);
    void CoverView(engine::SceneObject* layer, bool stretchWhenNarrower);

    bool fitted_ = false;
    engine::Vec2 screen_{};
    std::optional<FreeBand> band_;
};
