#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Board;
class PlayerManager;

// Which joker the player has picked. The next tap on the board uses it (the gem's tap reads
// `currentJokerType`); one use, a drag or a second press of the same button drops it.
class JokerManager : public engine::Component {
public:
    enum class JokerType : int { dinamit = 0, firework = 1, hint = 2, lollipop = 3, free = 4 };

    // --- wired in the scene --------------------------------------------------------------
    Board* board = nullptr;
    JokerType currentJokerType = JokerType::free;
    engine::SceneObject* objDinamit = nullptr;
    engine::SceneObject* objHand = nullptr;
    engine::SceneObject* objFirework = nullptr;
    engine::SceneObject* objLollipop = nullptr;
    PlayerManager* playerManager = nullptr;  // looked up when the manager is created

    // Raised when the hint is picked; every gem listens and word gems play "hintAnim".
    static inline engine::Event OnHintClicked;

    static constexpr float kSelectedScale = 1.25f;

    void Awake() override;
    void DumpState(nlohmann::json& dump) const override;

    // The four joker buttons.
    void SpawnDinamit();
    void SpawnFirework();
    void SpawnLollipop();
    void SpawnHand();
    // Drops any selection: (free, passive), every button back to its normal size.
    void SpawnJokerCancel();

    // How many of this joker the player owns right now: the round's count when the scene has a
    // PlayerManager, else the saved count (they agree whenever a spend has been saved).
    int OwnedCount(JokerType joker) const;

    // The saved key holding the owned count ("Bomb", "Firework", "Hint", "Lollipop"); empty for free.
    static std::string_view SavedKey(JokerType joker);
    static std::string_view JokerTypeName(JokerType joker);

private:
    void Select(JokerType joker);
    engine::SceneObject* ButtonOf(JokerType joker) const;
    void ShowButtonScale(engine::SceneObject* button, float scale);

    // Calls out to the board and the round inventory, written once at the bottom of the .cpp.
    void FindControllers();
    void SetBoardJokerState(bool active);
    static int CountIn(const PlayerManager& round, JokerType joker);
};
