#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/audio/EAudioClip.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
} // namespace engine

namespace Pemlo::AnimalVet {

// The bin the dart and the splinters go into; shown only while one of them is held.
class AnimalVetTrash : public engine::Component {
    ENGINE_OBJECT(AnimalVetTrash, engine::Component, "Pemlo::AnimalVet::AnimalVetTrash")
public:
    AnimalVetTrash() = default;

    void OnCreated() override;
    void ShowTrash();
    void HideTrash();
    // Destroys what was dropped in (darts, splinters).
    void ClearTrash();
    Kavri::AudioManager::EAudioClip GetSFX() const { return m_trashSFX; }
    bool IsShown() const { return m_shown; }

private:
    void SetTriggers(const char* on);

    engine::Ref<engine::Animator> m_animator;
    Kavri::AudioManager::EAudioClip m_trashSFX = Kavri::AudioManager::EAudioClip::CLEAN_SUCK;

    // Runtime state.
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::Collider2D> m_collider;
    bool m_shown = false;

    ENGINE_FIELDS(m_animator, m_trashSFX)
};

} // namespace Pemlo::AnimalVet
