#pragma once
// A scene with the ad layer's view on a bare card (no pictures), a fresh layer and a fresh
// saved-data store; time is stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Panel.h"
#include "game/ads/AdMediation.h"
#include "game/ads/HouseAdView.h"
#include "tests/support/SceneDriver.h"

class AdLayerFixture : public ::testing::Test {
protected:
    engine::Scene scene{"AdTest"};
    HouseAdView* view = nullptr;
    AdSettings settings;

    void SetUp() override {
        testsupport::ResetClock();
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Prefs::SetString("npa", "0");  // as the first scene's saved-data keeper leaves it
        AdMediation::Reset();
        engine::Log::TakeRecent();
        settings.loadDelaySeconds = 1.f;
        settings.rewardedVideoSeconds = 5.f;
        engine::SceneObject* root = scene.Create("adCanvas");
        engine::SceneObject* card = scene.Create("adPanel", root);
        card->AddComponent<engine::Panel>();
        scene.BeginCreationBatch();
        view = root->AddComponent<HouseAdView>();
        view->adPanel = card;
        scene.EndCreationBatch();
    }
    void TearDown() override { AdMediation::Reset(); }

    // Initialised, with both kinds loaded.
    void ReadyLayer() {
        AdMediation::Initialize(settings);
        RunRealSeconds(settings.loadDelaySeconds + 0.05f);
    }
    void RunRealSeconds(float seconds) { testsupport::RunFor(scene, seconds); }

    bool CardShown() const { return view->adPanel->activeSelf(); }

    static std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        for (auto& line : engine::Log::TakeRecent()) out.push_back(line.text);
        return out;
    }
    static bool Logged(const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};
