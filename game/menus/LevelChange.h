#pragma once
#include "engine/core/Object.h"

// The level map's layout switch: the grid list (`oldCanvas`) or the map view (`newCanvas`),
// remembered under "CanvasType" (0 grid, 1 map; the map the first time).
class LevelChange : public engine::Component {
public:
    engine::SceneObject* oldCanvas = nullptr;
    engine::SceneObject* newCanvas = nullptr;

    void Awake() override;
    void Start() override;
    void OldCanvasOpen();
    void NewCanvasOpen();

    void DumpState(nlohmann::json& dump) const override;
};
