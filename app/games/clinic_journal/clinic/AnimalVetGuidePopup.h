/*
 * Declares a hint that is aimed and shown in two separate steps: SetInjuryTarget places it and
 * picks the picture, ShowPopup makes it visible. The picture is chosen at that moment, so
 * SetSprite has to run again once the injury needs another tool.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::AnimalVet {

class AnimalVetInjurySlot;

// The idle hint: a bubble beside an injury showing the tool it needs now.
class AnimalVetGuidePopup : public engine::Component {
    ENGINE_OBJECT(AnimalVetGuidePopup, engine::Component, "Pemlo::AnimalVet::AnimalVetGuidePopup")
public:
    AnimalVetGuidePopup() = default;

    void SetInjuryTarget(AnimalVetInjurySlot* injuryTarget);
    void SetSprite();
    void ShowPopup(bool enabled);
    void GoToInjury();
    engine::Vector3 GetWorldOffset();
    // Visibility is that of m_body; the component's own object stays active while the bubble is
    // hidden.
    bool IsShown() const { return m_body && m_body->ActiveSelf(); }
    AnimalVetInjurySlot* Target() const { return m_injuryTarget.Get(); }
    engine::SpriteRenderer* Icon() const { return m_spriteIcon.Get(); }

private:
    engine::Ref<engine::GameObject> m_body;
    engine::Ref<engine::GameObject> m_arrow;
    engine::Ref<engine::SpriteRenderer> m_spriteIcon;
    engine::Ref<engine::GameObject> m_instructionIcon;
    engine::Ref<AnimalVetInjurySlot> m_injuryTarget;

    // The target is left out because it is set at run time.
    ENGINE_FIELDS(m_body, m_arrow, m_spriteIcon, m_instructionIcon)
};

} // namespace Pemlo::AnimalVet
