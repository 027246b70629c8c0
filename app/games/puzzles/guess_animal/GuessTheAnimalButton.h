#pragma once

#include "app/games/puzzles/guess_animal/AnimalClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/render/ParticleSystem.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Pemlo::GuessTheAnimal {

// One answer: an animal's picture and name. The manager wires its click to the answer check;
// the tick or the cross shows the outcome.
class GuessTheAnimalButton : public engine::Component {
    ENGINE_OBJECT(GuessTheAnimalButton, engine::Component,
                  "Pemlo::GuessTheAnimal::GuessTheAnimalButton")
public:
    GuessTheAnimalButton() = default;

    void OnCreated() override;

    // The animal stays owned by the manager's animal asset.
    void SetAnimalReference(const AnimalClass* animal);
    const AnimalClass* GetAnimalReference() const { return m_animalReference; }
    engine::Button* GetButtonComponent() const { return m_buttonComponent.Get(); }
    void ResetSprite();
    // Asks the manager to play this animal's sound.
    void PlaySound();
    void ShowCorrect();
    void ShowIncorrect();

private:
    engine::Routine ShakeCO();

    engine::Ref<engine::LocalizedText> m_localize;
    engine::Ref<engine::Button> m_buttonComponent;
    engine::Ref<engine::Image> m_answerImage;
    // Shows the animal's picture (the asset's AnimalSprite).
    engine::Ref<engine::Image> m_animalImage;
    engine::Ref<engine::ParticleSystem> m_victoryParticleSystem;
    // Degrees of the wrong-answer shake.
    float m_maxAngle = 10.0f;

    // Runtime state.
    const AnimalClass* m_animalReference = nullptr;
    engine::RoutineHandle m_shake;

    ENGINE_FIELDS(m_localize, m_buttonComponent, m_answerImage, m_animalImage,
                  m_victoryParticleSystem, m_maxAngle)
    ENGINE_METHODS(PlaySound)
};

} // namespace Pemlo::GuessTheAnimal
