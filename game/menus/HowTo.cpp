/*
 * Steps through a row of pages, showing one at a time and lighting its dot. Next and Prev change
 * the page through ShowPage, which also sets the previous button and swaps the forward label on
 * the last page. There Next calls `onDone` instead of moving on.
 */
#include "game/menus/HowTo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/sound/SfxManager.h"

void HowTo::ShowPage(int index) {
    if (pages.empty()) return;
    // Out-of-range indexes land on the nearest end: with 4 pages, 7 shows page 3.
    page = std::clamp(index, 0, int(pages.size()) - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(int(i) == page);
    for (size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) dots[i]->color = int(i) == page ? dotOn : dotOff;
    const bool last = page == int(pages.size()) - 1;
    if (prevButton) prevButton->interactable = page > 0;
    if (nextLabel) nextLabel->SetActive(!last);
    if (doneLabel) doneLabel->SetActive(last);
}

void HowTo::Next() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
    // With no pages 1 < 0 fails too, so an empty panel goes straight to `onDone`.
    if (page + 1 < int(pages.size())) return ShowPage(page + 1);
    if (onDone) onDone();
}

void HowTo::Prev() {
    if (page == 0) return;
    if (SfxManager::instance) SfxManager::instance->PlayButtonBackClicked();
    ShowPage(page - 1);
}

void HowTo::DumpState(nlohmann::json& dump) const {
    if (!object().activeInHierarchy()) return;
    dump["menu"]["howToPage"] = page;
    dump["menu"]["howToPages"] = int(pages.size());
}
