#pragma once
#include <string>
#include <vector>

#include "game/ads/AdNetwork.h"
#include "game/ads/AdSettings.h"

// What the scene's ad components (Interstitial, Rewarded) share: the request they build and a
// note of each one sent, for the state dump's adnet.requests.

// A request with the "npa" extra set to the saved "npa", read now: the player's latest answer
// goes out with every load, never one remembered from before it.
adnet::AdRequest BuildPlacementRequest();

struct PlacementRequest {
    AdKind kind;
    std::string npa;
};
// Notes a request sent; the oldest go once kPlacementRequestsKept are waiting to be read.
void NotePlacementRequest(AdKind kind, const adnet::AdRequest& request);
inline constexpr size_t kPlacementRequestsKept = 256;
const std::vector<PlacementRequest>& PlacementRequests();
void ClearPlacementRequests();
