#pragma once
#include "engine/core/Object.h"

class Board;

// On the game camera: centres the view on the board and sizes it so the whole board and
// the HUD around it fit, with a little extra margin for the bigger boards.
class CameraPos : public engine::Component {
public:
    Board* board = nullptr;
    float cameraOffset = -10.f;  // the camera object's depth
    float ekstraX = 0.f;         // extra view size for boards at least as wide as tall
    float ekstraY = 0.f;         // extra view size for boards taller than wide

    // Margins by board width (ekstraX) and height (ekstraY), for sizes 5 to 12; other sizes
    // keep the scene's values.
    static constexpr int kTableMin = 5, kTableMax = 12;
    static constexpr float kEkstraXByWidth[] = {0.f, 0.25f, 0.5f, 1.25f, 1.75f, 2.25f, 2.5f, 2.75f};
    static constexpr float kEkstraYByHeight[] = {0.f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 2.5f};

    // Reads the board's size, so the board must have read its level first.
    void Awake() override;

    // x, y: the board's last column and row.
    void RepositionCamera(float x, float y);
};
