/*
 * Plays a clip through the platform under a number taken on first play and reused afterwards, so
 * stopping and querying reach the same voice.
 */
#include "engine/audio/SoundSource.h"

#include "engine/core/Services.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {
// Starts at 1 because 0 marks a source that has never played.
int nextSourceId = 1;
}

int SoundSource::Id() const {
    if (id_ == 0) id_ = nextSourceId++;
    return id_;
}

void SoundSource::Play() {
    if (!clip || !Services::platform) return;
    Services::platform->PlayVoice(Id(), clip, pitch, volume);
}

void SoundSource::Stop() {
    if (id_ != 0 && Services::platform) Services::platform->StopVoice(id_);
}

bool SoundSource::isPlaying() const { return id_ != 0 && Services::platform && Services::platform->VoicePlaying(id_); }

}  // namespace engine
