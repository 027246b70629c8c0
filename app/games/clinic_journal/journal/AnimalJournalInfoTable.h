#pragma once

#include "app/games/clinic_journal/journal/AnimalInfoClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace Pemlo::AnimalJournal {

class AnimalJournalCarousel;

// One animal's page on the info screen: picture, name, facts, habitat, the sound button and
// the video with its replay button. The video draws into the manager's one picture, which
// the page shows under its own picture; the picture hides while the video plays.
class AnimalJournalInfoTable : public engine::Component {
    ENGINE_OBJECT(AnimalJournalInfoTable, engine::Component,
                  "Pemlo::AnimalJournal::AnimalJournalInfoTable")
public:
    AnimalJournalInfoTable() = default;

    void SetAnimalInfo(const AnimalInfoClass& info);
    const AnimalInfoClass& GetAnimalInfo() const { return m_animalInfo; }
    void SetParent(AnimalJournalCarousel* parentCarousel);
    void UpdateThumbnail();
    void UpdateText(engine::Text* field);
    void PlaySound();
    void PlayVideo();
    void StopVideo();
    void ResetButton();
    void ShakeSoundButton();
    void ResetRotation();

    engine::Button* SoundButton() const { return m_playSFXButton.Get(); }
    engine::Button* ReplayButton() const { return m_replayButton.Get(); }
    engine::Image* Picture() const { return m_animalImage.Get(); }
    engine::Text* NameText() const { return m_animalName.Get(); }
    engine::Text* InfoText() const { return m_infoText.Get(); }
    engine::Text* HabitatText() const { return m_habitatText.Get(); }
    bool IsShaking() const { return m_shakeButton; }

private:
    engine::Routine WaitForVideo();
    engine::Routine ShakeSoundButtonCO();

    engine::Ref<engine::LocalizedText> m_NameLocalization;
    engine::Ref<engine::LocalizedText> m_InfoLocalization;
    engine::Ref<engine::LocalizedText> m_HabitatLocalization;
    engine::Ref<engine::Image> m_animalImage;
    engine::Ref<engine::RawImage> m_videoImage;
    engine::Ref<engine::Text> m_animalName;
    engine::Ref<engine::Text> m_infoText;
    engine::Ref<engine::Text> m_habitatText;
    engine::Ref<engine::Button> m_playSFXButton;
    engine::Ref<engine::Button> m_replayButton;
    // Degrees the sound button tilts, and what each frame adds to the shake's clock.
    float m_shakeIntensity = 12.0f;
    float m_shakeIntensitySpeed = 0.25f;

    // Runtime state.
    AnimalInfoClass m_animalInfo;
    engine::Ref<AnimalJournalCarousel> m_parentCarousel;
    engine::RoutineHandle m_currentRoutine;
    engine::RoutineHandle m_shakeRoutine;
    bool m_shakeButton = false;
    engine::Vector3 m_defaultButtonRotation;

    ENGINE_FIELDS(m_NameLocalization, m_InfoLocalization, m_HabitatLocalization, m_animalImage,
                  m_videoImage, m_animalName, m_infoText, m_habitatText, m_playSFXButton,
                  m_replayButton, m_shakeIntensity, m_shakeIntensitySpeed)
    ENGINE_METHODS(PlaySound, PlayVideo)
};

} // namespace Pemlo::AnimalJournal
