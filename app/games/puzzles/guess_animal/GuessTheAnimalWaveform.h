#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "framework/audio/EAudioClip.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"

namespace Pemlo::GuessTheAnimal {

// A line across the component's rectangle whose width pulses with the spectrum of the sound
// that plays. Widths are fractions of the line's width multiplier, from m_minWidthPercentage
// to 1.
class GuessTheAnimalWaveform : public engine::Component {
    ENGINE_OBJECT(GuessTheAnimalWaveform, engine::Component,
                  "Pemlo::GuessTheAnimal::GuessTheAnimalWaveform")
public:
    static constexpr int kSamples = 64;

    GuessTheAnimalWaveform() = default;

    void OnCreated() override;

    void SetupWaveForm();
    void UpdateWaveForm(Kavri::AudioManager::EAudioClip currentClip);
    void ResetWaveForm();

    const engine::AnimationCurve& widthCurve() const { return m_animCurve; }
    engine::LineRenderer* lineRenderer() const { return m_waveFormLineRenderer.Get(); }
    float minWidthPercentage() const { return m_minWidthPercentage; }

private:
    // The first source of the audio object that is playing that clip right now; a pooled
    // source that played it before and stopped does not count.
    static engine::AudioSource* PlayingSource(Kavri::AudioManager::EAudioClip clip);
    void Apply();

    engine::Ref<engine::LineRenderer> m_waveFormLineRenderer;
    float m_minWidthPercentage = 0.8f;
    // Every how many keys the spectrum is sampled, from the middle out.
    int m_waveformSizeFrequency = 3;
    int m_waveformAmplitude = 3;

    // Runtime state.
    engine::Ref<engine::AudioSource> m_currentSource;
    float m_minDistanceX = 0.0f;
    float m_maxDistanceX = 0.0f;
    std::array<float, kSamples> m_sampleSize{};
    engine::AnimationCurve m_animCurve;

    ENGINE_FIELDS(m_waveFormLineRenderer, m_minWidthPercentage, m_waveformSizeFrequency,
                  m_waveformAmplitude)
};

} // namespace Pemlo::GuessTheAnimal
