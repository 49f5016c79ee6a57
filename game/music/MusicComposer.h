#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MusicStream.h"

// The game's background music, composed while it plays: chord progressions, a melody built
// from short motifs that come back varied, a bass line and (in the game) soft percussion. The
// sections change progression and every few sections the key moves, so the music never loops
// back to the same minute however long a player stays.
namespace music {

enum class Instrument { Pad, Pluck, Bell, Bass, Shaker, Kick };

// One note of the score: when (in 16th-note steps from the start), how long, which pitch.
struct Note {
    int64_t step = 0;
    int lengthSteps = 1;
    int midi = 60;
    float velocity = 0.8f;
    float pan = 0.f;  // -1 left .. 1 right
    Instrument instrument = Instrument::Pluck;
};

// The character of a loop.
struct Style {
    std::string name;
    float bpm = 80.f;
    int rootMidi = 60;  // key centre of the first section
    Instrument lead = Instrument::Bell;
    bool percussion = false;
    float leadDensity = 0.5f;  // chance that a step of the motif rhythm sounds
    float volume = 0.5f;
};

// Calm and open for the menus and the level map; a little livelier under a running board.
Style MenuStyle();
Style GameStyle();

// Writes the score one bar at a time; the same seed writes the same music.
class Composer {
public:
    Composer(Style style, uint64_t seed);
    // The notes of the next bar (16 steps), in step order.
    std::vector<Note> NextBar();
    const Style& style() const { return style_; }
    int barsWritten() const { return bar_; }

private:
    struct Motif {
        std::vector<int> steps;    // onsets within two bars (0..31)
        std::vector<int> degrees;  // scale degrees, one per onset
    };
    uint64_t Rand();
    float Uniform();
    int Pick(int n) { return int(Rand() % uint64_t(n)); }
    void StartSection();
    Motif MakeMotif();
    Motif Vary(const Motif& m);

    Style style_;
    uint64_t state_;
    int bar_ = 0;
    int sectionBar_ = 0;
    int section_ = 0;
    int key_ = 0;                   // semitones from the style's root
    std::vector<int> progression_;  // chord roots as scale degrees, one per bar
    Motif motif_, answer_, current_;
};

// The score made audible: a small pool of synthesised voices, a soft echo and a gentle
// limiter. This is what the audio device pulls from.
class GenerativeMusic : public engine::MusicStream {
public:
    GenerativeMusic(Style style, uint64_t seed);
    ~GenerativeMusic() override;
    const std::string& name() const override { return name_; }
    void Render(float* stereo, int frames, int sampleRate) override;

private:
    struct Voices;
    std::string name_;
    Composer composer_;
    std::unique_ptr<Voices> voices_;
};

}  // namespace music
