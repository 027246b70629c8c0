/*
 * Ties one tool type to one button picture, leaving the making of the tool to the game manager.
 */
#pragma once

#include "app/games/clinic_journal/clinic/AnimalVetTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::AnimalVet {

class AnimalVetToolKey;

// A tool-bar button: touching it makes its tool in the finger.
class AnimalVetUISpawner : public engine::Component {
    ENGINE_OBJECT(AnimalVetUISpawner, engine::Component, "Pemlo::AnimalVet::AnimalVetUISpawner")
public:
    AnimalVetUISpawner() = default;

    void OnStarted() override;
    // Switches only the renderer; the button's object stays active, and without a renderer nothing
    // happens.
    void ShowSprite(bool isEnabled);
    EToolType GetToolType() const { return m_toolType; }
    AnimalVetToolKey* SpawnTool();
    bool IsSpriteShown() const;

private:
    EToolType m_toolType = EToolType::SOAP;
    // May be left unset in the data, in which case OnStarted looks for one.
    engine::Ref<engine::SpriteRenderer> m_imageSprite;

    ENGINE_FIELDS(m_toolType, m_imageSprite)
};

} // namespace Pemlo::AnimalVet
