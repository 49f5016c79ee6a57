/*
 * Switches between two canvases and saves the choice under "CanvasType". Awake writes the default
 * before Start reads it, and both open methods save their own value, so the next start shows the
 * same canvas.
 */
#include "game/menus/LevelChange.h"

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"

void LevelChange::Awake() {
    if (!engine::Prefs::HasKey("CanvasType")) engine::Prefs::SetInt("CanvasType", 1);
}

void LevelChange::Start() {
    const int type = engine::Prefs::GetInt("CanvasType");
    // A saved value other than 0 or 1 opens neither, leaving both canvases as they were.
    if (type == 0)
        OldCanvasOpen();
    else if (type == 1)
        NewCanvasOpen();
}

void LevelChange::OldCanvasOpen() {
    engine::Prefs::SetInt("CanvasType", 0);
    if (newCanvas) newCanvas->SetActive(false);
    if (oldCanvas) oldCanvas->SetActive(true);
}

void LevelChange::NewCanvasOpen() {
    engine::Prefs::SetInt("CanvasType", 1);
    if (newCanvas) newCanvas->SetActive(true);
    if (oldCanvas) oldCanvas->SetActive(false);
}

void LevelChange::DumpState(nlohmann::json& dump) const {
    const bool grid = oldCanvas && oldCanvas->activeInHierarchy();
    const bool map = newCanvas && newCanvas->activeInHierarchy();
    dump["levelMap"]["layout"] = grid ? "grid" : map ? "map" : "none";
}
