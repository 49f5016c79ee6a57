#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

// The game's sound effects, synthesised in code at start-up rather than loaded from files:
// one clip per sound source of `SfxManager`, with the source's own name as member and as the
// clip's `name`, so a scene wires them up member by member.
//
// Lengths, as rendered: clicks (buttonClickSound, buttonBackClickSound) under 0.15 s; pops
// (the four gem sounds, stoneSound, wrongAnswerSound) under 0.4 s; effects (explodeSound,
// wordSound, lollipopSound, startButtonSound) under 0.8 s; jingles (roundOverSound,
// gameOverSound, gameStartSound) under 1.8 s. Every clip peaks at 0.9 or less, averages to
// zero and starts and ends on silence.
//
// The varied effects are always played slowed down, to a pitch of 0.7 to 0.9 (clicks and the
// wrong answer 0.5 to 0.8), so they are voiced that much higher and shorter here than they
// are heard; the plain ones (jingles, startButtonSound) are heard as rendered.
struct SfxClips {
    engine::AudioClipPtr gemSound;      // 3 gems cleared: the smallest candy pop
    engine::AudioClipPtr gemSound2;     // 4 gems: a brighter pop
    engine::AudioClipPtr gemSound3;     // 5 gems, lollipop trails, firework reward
    engine::AudioClipPtr gemSound4;     // bigger groups: the brightest, with sparkles
    engine::AudioClipPtr explodeSound;  // dynamite: a soft boom
    engine::AudioClipPtr stoneSound;    // a rock knock
    engine::AudioClipPtr roundOverSound;
    engine::AudioClipPtr gameOverSound;
    engine::AudioClipPtr wordSound;
    engine::AudioClipPtr lollipopSound;
    engine::AudioClipPtr startButtonSound;
    engine::AudioClipPtr gameStartSound;
    engine::AudioClipPtr buttonClickSound;
    engine::AudioClipPtr wrongAnswerSound;
    engine::AudioClipPtr buttonBackClickSound;

    // Every clip in the order above, for tools and checks.
    std::vector<engine::AudioClipPtr> All() const;
};

// Deterministic: the same clips, sample for sample, on every run.
SfxClips BuildSfxClips();
