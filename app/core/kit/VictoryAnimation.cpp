/*
 * Builds the win display from its built-in template and drives what the copy shows. Create loads
 * the template, copies its root and hands back the component found there. PlayVictoryAnim then
 * sets the animator's bool, and the clip's events call back into the two burst methods. The
 * particle and popper references come from the component's stored fields, and empty ones are
 * skipped.
 */
#include "app/core/kit/VictoryAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/FolderSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo {

ENGINE_REGISTER(VictoryAnimation)

VictoryAnimation* VictoryAnimation::Create(engine::Transform* parent,
                                           const engine::Vector3& position) {
    engine::App* app = engine::App::Current();
    if (!app) {
        engine::Log::Error("VictoryAnimation::Create needs a running app");
        return nullptr;
    }
    std::string error;
    auto prefab =
        engine::Assets::Load<engine::Template>(app->BuiltinResources(), kTemplate, &error);
    // The root is tested along with the load, because it is dereferenced for the copy below.
    if (!prefab || !prefab->Root()) {
        engine::Log::ErrorF("VictoryAnimation: cannot load {}: {}", kTemplate, error);
        return nullptr;
    }
    engine::GameObject* copy =
        engine::Instantiate(*prefab->Root(), parent, position, engine::Quaternion::Identity());
    auto* victory = copy ? copy->GetComponent<VictoryAnimation>() : nullptr;
    if (!victory) {
        engine::Log::ErrorF("VictoryAnimation: {} has no Pemlo::VictoryAnimation on its root",
                            kTemplate);
    }
    return victory;
}

// Finds the Animator on the first call and keeps it. While none is found each call searches again,
// so one added later is still picked up.
engine::Animator* VictoryAnimation::animator() {
    if (!m_animator) {
        m_animator = GetGameObject().GetComponent<engine::Animator>();
    }
    return m_animator.Get();
}

void VictoryAnimation::PlayVictoryAnim(bool play) {
    if (engine::Animator* controller = animator()) {
        controller->SetBool(ANIM_VICTORY, play);
    } else {
        engine::Log::WarningF("{}: no Animator on the win display; add one with a \"{}\" bool",
                              GetGameObject().Name(), ANIM_VICTORY);
    }
}

void VictoryAnimation::SetPartyPopperSpriteIndex(int index) {
    for (const auto& popper : m_partyPopperSprites) {
        if (popper) {
            popper->SetSortingOrder(index);
        }
    }
}

void VictoryAnimation::PlayParticleEffectLeft() {
    for (const auto& particles : m_leftParticles) {
        if (particles) {
            particles->Play();
        }
    }
    // Only the left burst plays the confetti sound; the right one is silent, so firing one of each
    // is heard once.
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::SFX_VICTORY_CONFETTI, 0.0f);
}

void VictoryAnimation::PlayParticleEffectRight() {
    for (const auto& particles : m_rightParticles) {
        if (particles) {
            particles->Play();
        }
    }
}

} // namespace Pemlo
