/*
 * Builds ad requests from the saved consent and keeps a short in-memory list of the ones sent,
 * oldest first.
 */
#include "game/ads/AdPlacementRequests.h"

#include "engine/store/KeyValueStore.h"

namespace {
std::vector<PlacementRequest>& notes() {
    static std::vector<PlacementRequest> list;
    return list;
}
}  // namespace

adnet::AdRequest BuildPlacementRequest() {
    adnet::AdRequest request;
    request.AddExtra("npa", engine::Prefs::GetString("npa"));
    return request;
}

void NotePlacementRequest(AdKind kind, const adnet::AdRequest& request) {
    auto& list = notes();
    list.push_back({kind, request.Extra("npa")});
    // One entry comes in per call, so dropping one brings the list back to its limit.
    if (list.size() > kPlacementRequestsKept) list.erase(list.begin());
}

const std::vector<PlacementRequest>& PlacementRequests() { return notes(); }

void ClearPlacementRequests() { notes().clear(); }
