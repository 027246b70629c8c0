/*
 * Draws a sound's spectrum as a line of fixed points whose width varies along its length. Setup
 * lays out the points and one width key for each, and must run before an update, which leaves an
 * empty curve alone. Each update finds the source playing the clip, reads its spectrum and
 * rewrites keys in mirrored pairs around the middle. Every change is made in the stored curve
 * first and then handed to the line renderer.
 */
#include "app/games/puzzles/guess_animal/GuessTheAnimalWaveform.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/LineRenderer.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <vector>

namespace Pemlo::GuessTheAnimal {

ENGINE_REGISTER(GuessTheAnimalWaveform)

using Kavri::AudioManager::AudioHandler;

void GuessTheAnimalWaveform::OnCreated() {
    Component::OnCreated();
    if (!m_waveFormLineRenderer) {
        m_waveFormLineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
    }
    SetupWaveForm();
}

void GuessTheAnimalWaveform::SetupWaveForm() {
    float width = 0.0f;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform())) {
        width = rect->GetRect().width;
    }
    m_minDistanceX = -width / 2.0f;
    m_maxDistanceX = width / 2.0f;
    m_sampleSize.fill(0.0f);
    std::vector<engine::Keyframe> keys;
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSamples - 1);
        // Since t runs from 0 to 1 inclusive, a rectangle 100 wide gets points from x = -50 to x =
        // 50. Without a RectTransform the width stays 0 and all points fall on x = 0.
        points.emplace_back(m_minDistanceX + (m_maxDistanceX - m_minDistanceX) * t, 0.0f, 0.0f);
        keys.emplace_back(t, m_minWidthPercentage, 0.0f, 0.0f);
    }
    m_animCurve.SetKeys(std::move(keys));
    if (engine::LineRenderer* line = m_waveFormLineRenderer.Get()) {
        line->SetUseWorldSpace(false);
        line->SetPositions(points);
    }
    Apply();
}

engine::AudioSource* GuessTheAnimalWaveform::PlayingSource(Kavri::AudioManager::EAudioClip clip) {
    if (!AudioHandler::HasInstance()) {
        return nullptr;
    }
    AudioHandler& audio = AudioHandler::GetInstance();
    const auto* entry = audio.Clip(clip);
    engine::GameObject* object = audio.audioInSceneInstance.Get();
    if (!entry || !entry->clip || !object) {
        return nullptr;
    }
    for (engine::AudioSource* source : object->GetComponents<engine::AudioSource>()) {
        // Both tests are needed: a stopped source can still hold the clip, and another source may
        // be playing a different one.
        if (source->Clip() == entry->clip && source->IsPlaying()) {
            return source;
        }
    }
    return nullptr;
}

void GuessTheAnimalWaveform::UpdateWaveForm(Kavri::AudioManager::EAudioClip currentClip) {
    engine::AudioSource* source = PlayingSource(currentClip);
    m_currentSource = source;
    // With no playing source the curve keeps its last shape; ResetWaveForm is what flattens it.
    if (!source) {
        return;
    }
    source->GetSpectrumData(m_sampleSize);
    std::vector<engine::Keyframe> keys = m_animCurve.Keys();
    const int n = static_cast<int>(keys.size());
    if (n == 0) {
        return;
    }
    keys[0] = {keys[0].time, m_minWidthPercentage, 0.0f, 0.0f};
    const int centre = n / 2;
    // At least 1, because a step of 0 would keep the loop below from ending.
    const int step = std::max(1, m_waveformSizeFrequency);
    for (int i = 0; i < n / 2 && i < kSamples; i += step) {
        // With a minimum of 0.8 and an amplitude of 3, a sample of 0.05 gives 0.95, and 0.1 is
        // capped at 1. The minimum must not exceed 1, as std::clamp needs ordered bounds.
        const float v =
            std::clamp(m_minWidthPercentage + m_sampleSize[static_cast<std::size_t>(i)] *
                                                  static_cast<float>(m_waveformAmplitude),
                       m_minWidthPercentage, 1.0f);
        // With 64 keys and a step of 3, sample 0 sets key 32, sample 3 sets keys 35 and 29, and
        // sample 30 sets keys 62 and 2. The keys in between keep the minimum width from setup.
        for (int k : {centre + i, centre - i}) {
            if (k >= 0 && k < n) {
                keys[static_cast<std::size_t>(k)] = {keys[static_cast<std::size_t>(k)].time, v,
                                                     0.0f, 0.0f};
            }
        }
    }
    m_animCurve.SetKeys(std::move(keys));
    Apply();
}

void GuessTheAnimalWaveform::ResetWaveForm() {
    std::vector<engine::Keyframe> keys = m_animCurve.Keys();
    for (engine::Keyframe& key : keys) {
        key = {key.time, m_minWidthPercentage, 0.0f, 0.0f};
    }
    m_animCurve.SetKeys(std::move(keys));
    m_currentSource = nullptr;
    Apply();
}

void GuessTheAnimalWaveform::Apply() {
    if (engine::LineRenderer* line = m_waveFormLineRenderer.Get()) {
        line->SetWidthCurve(m_animCurve);
    }
}

} // namespace Pemlo::GuessTheAnimal
