#pragma once
#include <functional>

#include "engine/core/Object.h"

// Writes the defaults of a first run and keeps the sound switch. Every scene that reads saved
// data holds one; the first one registered stays `instance` until a later one takes over.
class SaveDataManager : public engine::Component {
public:
    // Never dangles: once the registered manager ends with its scene, `instance` points at a
    // detached keeper with its last `theSound`, so later scenes (and the sound player) still
    // read the switch. Null only before the first manager exists.
    static inline SaveDataManager* instance = nullptr;

    // Copy of the saved "Sound": any value but 0 means sound on.
    int theSound = 0;

    // Told, on a first run, that the player consents to personalised ads. The ad layer sets it;
    // until it does the call is only counted.
    static inline std::function<void(bool consent)> onConsentDefault;
    static inline int consentDefaultsSent = 0;

    void Awake() override;
    void OnDestroy() override;

    // Writes every missing first-run key; existing values are never touched.
    void PrefsControl();
    // 1 becomes 0, anything else becomes 1.
    void ChangeSound();

    // True while `instance` is a manager living in a scene (not the keeper, not null).
    static bool HasLiveInstance();
};
