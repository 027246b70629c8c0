/*
 * Keeps a channel's volume and the audio sources it uses, and builds the tweens that fade them.
 * The volume lives in a shared float that running fades read at each step, so a change made during
 * a fade takes effect at once.
 */
#include "framework/audio/AbstractAudioChannel.h"

#include "engine/anim/Tweens.h"
#include "engine/math/Easing.h"
#include "engine/math/Mathf.h"
#include "framework/audio/AudioHandler.h"

namespace Kavri::AudioManager {

AbstractAudioChannel::AbstractAudioChannel(float volume)
    : _volume(std::make_shared<float>(engine::Mathf::Clamp01(volume))) {}

void AbstractAudioChannel::setVolume(float value) {
    *_volume = engine::Mathf::Clamp01(value);
    OnVolumeChange(*_volume);
}

std::vector<engine::AudioSource*> AbstractAudioChannel::Sources() const {
    std::vector<engine::AudioSource*> live;
    for (const auto& source : sources) {
        // References whose source is gone are skipped here but stay in the list.
        if (source) {
            live.push_back(source.Get());
        }
    }
    return live;
}

engine::AudioSource* AbstractAudioChannel::AddSource() {
    engine::AudioSource* source = AudioHandler::GetInstance().GetAudioSource();
    if (source) {
        sources.emplace_back(source);
    }
    return source;
}

engine::TweenHandle AbstractAudioChannel::FadeVolume(float fromShare, float toShare, float seconds,
                                                     std::function<engine::AudioSource*()> target,
                                                     std::function<void()> done) {
    engine::GameObject* owner = AudioHandler::GetInstance().audioInSceneInstance.Get();
    // The tween holds the shared volume and not the channel, so it can outlive the channel. The
    // source is looked up at each step and may be null. A share of 0.5 at channel volume 0.8 sets
    // 0.4.
    auto handle = engine::Tweens::Value(owner, fromShare, toShare, seconds,
                                        [target, channelVolume = _volume](float share) {
                                            if (engine::AudioSource* source = target()) {
                                                source->SetVolume(share * *channelVolume);
                                            }
                                        });
    handle.SetEase(engine::Ease::Linear);
    if (done) {
        handle.OnComplete(std::move(done));
    }
    return handle;
}

float AbstractAudioChannel::CurrentShare(const engine::AudioSource& source) const {
    // Reverses the fade's product: 0.4 at channel volume 0.8 is a share of 0.5. A muted channel
    // gives 0 instead of dividing by zero.
    return volume() > 0.0f ? std::clamp(source.Volume() / volume(), 0.0f, 1.0f) : 0.0f;
}

} // namespace Kavri::AudioManager
