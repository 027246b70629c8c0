/*
 * Places the hint bubble beside an injury, turns its arrow towards that injury and fills in a tool
 * picture from the game manager's sprite table. SetInjuryTarget does all of this in one go, while
 * ShowPopup only switches the body on or off. GetWorldOffset works the other way round: it reads
 * where the bubble stands now and stores that on the injury as its offset.
 */
#include "app/games/clinic_journal/clinic/AnimalVetGuidePopup.h"

#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"
#include "app/games/clinic_journal/clinic/SO_ToolSprites.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetGuidePopup)

void AnimalVetGuidePopup::SetInjuryTarget(AnimalVetInjurySlot* injuryTarget) {
    m_injuryTarget = engine::Ref<AnimalVetInjurySlot>(injuryTarget);
    SetSprite();
}

// Keeps the popup's own z, so the bubble stays in its drawing depth whatever the injury's z is.
void AnimalVetGuidePopup::SetSprite() {
    if (!m_injuryTarget) {
        return;
    }
    const engine::Vector3 target = m_injuryTarget->GetTransform().Position();
    const engine::Vector3 offset = m_injuryTarget->GetInjuryOffset();
    const engine::Vector3 at(target.x + offset.x, target.y + offset.y, GetTransform().Position().z);
    GetTransform().SetPosition(at);
    if (m_arrow) {
        // The arrow's left side points at the injury.
        const float dx = target.x - at.x;
        const float dy = target.y - at.y;
        if (dx != 0.0f || dy != 0.0f) {
            // With an offset of (1, 0) the injury lies to the left: atan2 gives 180 degrees, minus
            // 180 leaves the arrow unturned. A zero offset has no direction, so the arrow keeps
            // its last angle.
            const float degrees = std::atan2(dy, dx) * 57.29578f - 180.0f;
            m_arrow->GetTransform().SetEulerAngles({0.0f, 0.0f, degrees});
        }
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
        if (SO_ToolSprites* sprites = manager->GetSpriteRefSO()) {
            sprite = sprites->GetSprite(*m_injuryTarget);
        }
    }
    // The two icons exclude each other: without a sprite for this injury the instruction icon
    // takes the place of the tool picture.
    if (m_spriteIcon) {
        m_spriteIcon->SetSprite(sprite);
        m_spriteIcon->GetGameObject().SetActive(sprite != nullptr);
    }
    if (m_instructionIcon) {
        m_instructionIcon->SetActive(sprite == nullptr);
    }
}

void AnimalVetGuidePopup::ShowPopup(bool enabled) {
    if (m_body) {
        m_body->SetActive(enabled);
    }
}

void AnimalVetGuidePopup::GoToInjury() {
    if (m_injuryTarget) {
        GetTransform().SetPosition(m_injuryTarget->GetTransform().Position());
    }
}

engine::Vector3 AnimalVetGuidePopup::GetWorldOffset() {
    if (!m_injuryTarget) {
        return {};
    }
    const engine::Vector3 d = m_injuryTarget->GetTransform().Position() - GetTransform().Position();
    const float x = std::nearbyint(d.x * 100.0f) / 100.0f;
    const float y = std::nearbyint(d.y * 100.0f) / 100.0f;
    engine::Log::InfoF("Offset: ({:.2f}, {:.2f})", x, y);
    m_injuryTarget->SetInjuryOffset({-x, -y});
    return {x, y, 0.0f};
}

} // namespace Pemlo::AnimalVet
