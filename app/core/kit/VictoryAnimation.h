#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace Pemlo {

// The shared win display: confetti bursts from both sides and party poppers, driven by the
// animator's bool "Victory". The win clip's events call the two bursts. Games instantiate the
// built-in template (Create) at a win and destroy the copy when the next round is set up.
class VictoryAnimation : public engine::Component {
    ENGINE_OBJECT(VictoryAnimation, engine::Component, "Pemlo::VictoryAnimation")
public:
    static constexpr const char* kTemplate = "templates/VictoryAnimation.json";

    VictoryAnimation() = default;

    // A copy of the built-in win template under `parent` (null: the active scene's root) at
    // `position`; null, with an error logged, when the template cannot be loaded.
    static VictoryAnimation* Create(engine::Transform* parent,
                                    const engine::Vector3& position = engine::Vector3::Zero());

    engine::Animator* animator();

    void PlayVictoryAnim(bool play);
    // The animal maze passes 8 so the poppers draw above its board.
    void SetPartyPopperSpriteIndex(int index);
    // Called by events of the win clip.
    void PlayParticleEffectLeft();
    void PlayParticleEffectRight();

    const std::vector<engine::Ref<engine::ParticleSystem>>& leftParticles() const {
        return m_leftParticles;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>& rightParticles() const {
        return m_rightParticles;
    }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& partyPopperSprites() const {
        return m_partyPopperSprites;
    }

private:
    std::vector<engine::Ref<engine::ParticleSystem>> m_leftParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> m_rightParticles;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_partyPopperSprites;

    // Runtime state.
    std::string ANIM_VICTORY = "Victory";
    engine::Ref<engine::Animator> m_animator;

    ENGINE_FIELDS(m_leftParticles, m_rightParticles, m_partyPopperSprites)
    ENGINE_METHODS(PlayParticleEffectLeft, PlayParticleEffectRight, PlayVictoryAnim,
                   SetPartyPopperSpriteIndex)
};

} // namespace Pemlo
