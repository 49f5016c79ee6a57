#pragma once

namespace engine {
class ScenarioRunner;
}

// Script commands and dump upkeep of the ad network and the privacy dialogs: `adnet KIND
// on|off`, and the lists that run "since the previous dump" (adnet.requests, privacy.opened).
void RegisterAdAndPrivacyCommands(engine::ScenarioRunner& runner);
