/*
 * Lets a scenario script turn the house ad network's fill on or off for each ad kind. It also
 * registers a drain that clears the placement requests and opened addresses, so those lists start
 * empty again afterwards.
 */
#include "game/scenes/AdAndPrivacyCommands.h"

#include "engine/script/ScenarioRunner.h"
#include "game/ads/AdPlacementRequests.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/LinkOpener.h"

using engine::ScenarioRunner;

void RegisterAdAndPrivacyCommands(ScenarioRunner& runner) {
    runner.AddCommand("adnet",
                      {[](ScenarioRunner& r, const ScenarioRunner::Line& l) {
                           const std::string& kind = l.args[0];
                           const std::string& state = l.args[1];
                           if ((kind != "interstitial" && kind != "rewarded") || (state != "on" && state != "off"))
                               return r.BadLine(l, "adnet interstitial|rewarded on|off");
                           // Both words were checked above, so a kind other than interstitial can
                           // only be rewarded here.
                           HouseAdNetwork::Instance().SetFill(
                               kind == "interstitial" ? AdKind::interstitial : AdKind::rewarded, state == "on");
                       },
                       2, 2});
    runner.AddDumpDrain([] {
        ClearPlacementRequests();
        ClearOpenedAddresses();
    });
}
