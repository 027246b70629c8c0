/*
 * Serves a tool-bar button by passing its tool type to AnimalVetGameManager, which makes the tool,
 * and by switching the button's picture on and off.
 */
#include "app/games/clinic_journal/clinic/AnimalVetUISpawner.h"

#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "engine/core/GameObject.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetUISpawner)

void AnimalVetUISpawner::OnStarted() {
    Component::OnStarted();
    // A renderer set in the data wins; the one on this object is only the fallback.
    if (!m_imageSprite) {
        m_imageSprite = engine::Ref<engine::SpriteRenderer>(
            GetGameObject().GetComponent<engine::SpriteRenderer>());
    }
}

void AnimalVetUISpawner::ShowSprite(bool isEnabled) {
    if (m_imageSprite) {
        m_imageSprite->SetEnabled(isEnabled);
    }
}

bool AnimalVetUISpawner::IsSpriteShown() const {
    return m_imageSprite && m_imageSprite->Enabled();
}

AnimalVetToolKey* AnimalVetUISpawner::SpawnTool() {
    AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance();
    // Null when no manager exists, so callers must check the result.
    return manager ? manager->SpawnTool(m_toolType) : nullptr;
}

} // namespace Pemlo::AnimalVet
