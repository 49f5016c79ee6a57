#include "game/board/CameraPos.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/board/Board.h"

namespace {
bool InTable(int size) { return size >= CameraPos::kTableMin && size <= CameraPos::kTableMax; }
}  // namespace

void CameraPos::Awake() {
    board = scene().FindObjectOfType<Board>(true);
    if (!board) {
        engine::Log::Warning("CameraPos: no board in the scene; the camera stays where the scene put it");
        return;
    }
    RepositionCamera(float(board->width - 1), float(board->height - 1));
}

void CameraPos::RepositionCamera(float x, float y) {
    // Looking one cell below the board's centre leaves room for the word slots on top.
    object().SetPosition({x * 0.5f, y * 0.5f - 1.f});
    object().depth = cameraOffset;
    if (!board) return;

    const int width = board->width, height = board->height;
    if (InTable(width)) ekstraX = kEkstraXByWidth[width - kTableMin];
    if (InTable(height)) ekstraY = kEkstraYByHeight[height - kTableMin];

    engine::Camera* cam = object().GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) {
        engine::Log::Warning("CameraPos: no camera to size");
        return;
    }
    // Tall boards are bound by the screen's height, the rest (square ones too) by its width.
    cam->orthographicSize =
        width < height ? ekstraY + float(height) * 0.5f + 3.25f : ekstraX + float(width) * 0.5f + 4.0f;
}
