/*
 * Fills one animal's page from its record and runs the page's sound, shake and video states.
 * Playback belongs to the manager: the page passes on its clip or sound and sets its own picture
 * and buttons to match. A tap on the sound goes out through PlaySound and comes back as
 * ShakeSoundButton and ResetRotation, which the manager calls on the page holding the button.
 * Between frames, a valid m_currentRoutine marks a pending video wait, and m_shakeButton marks
 * that the rest rotation has been saved.
 */
#include "app/games/clinic_journal/journal/AnimalJournalInfoTable.h"

#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalManager.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::AnimalJournal {

ENGINE_REGISTER(AnimalJournalInfoTable)

namespace {

AnimalJournalManager* Manager() {
    return AnimalJournalManager::Current();
}

} // namespace

// The texts go by localization term, built from the record's name: a record named Fox asks for
// AnimalDiary/Info/Fox. The copy in m_animalInfo serves the later sound and video calls.
void AnimalJournalInfoTable::SetAnimalInfo(const AnimalInfoClass& info) {
    m_animalInfo = info;
    if (m_NameLocalization) {
        m_NameLocalization->SetTerm("AnimalDiary/Animal/" + info.AnimalName);
    }
    if (m_InfoLocalization) {
        m_InfoLocalization->SetTerm("AnimalDiary/Info/" + info.AnimalName);
    }
    if (m_HabitatLocalization) {
        m_HabitatLocalization->SetTerm("AnimalDiary/Habitat/" + info.AnimalName);
    }
    if (m_animalImage) {
        m_animalImage->SetSprite(info.AnimalClipThumbnail);
    }
    if (m_playSFXButton) {
        if (engine::Image* image = m_playSFXButton->GetImage()) {
            image->SetSprite(info.AnimalImage);
        }
    }
    if (m_videoImage) {
        if (AnimalJournalManager* manager = Manager()) {
            m_videoImage->SetTexture(manager->GetVideoTexture());
        }
    }
}

void AnimalJournalInfoTable::SetParent(AnimalJournalCarousel* parentCarousel) {
    m_parentCarousel = engine::Ref<AnimalJournalCarousel>(parentCarousel);
}

void AnimalJournalInfoTable::UpdateThumbnail() {
    if (AnimalJournalManager* manager = Manager()) {
        manager->SetVideoThumbnail(m_animalInfo.AnimalClip);
    }
    UpdateText(m_infoText.Get());
    if (m_animalImage) {
        m_animalImage->SetEnabled(true);
    }
    if (m_replayButton) {
        m_replayButton->GetGameObject().SetActive(true);
    }
}

void AnimalJournalInfoTable::UpdateText(engine::Text* field) {
    if (!field) {
        return;
    }
    std::string text = field->GetText();
    const std::string mark = "n//n";
    // The search resumes one past the newline just written: "an//nb" matches at 1, becomes a,
    // newline, b, and goes on from 2.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        text.replace(at, mark.size(), "\n");
    }
    field->SetText(std::move(text));
}

void AnimalJournalInfoTable::PlaySound() {
    if (AnimalJournalManager* manager = Manager()) {
        manager->PlaySound(m_animalInfo.AnimalSound, m_animalInfo.AnimalSoundDelay,
                           m_playSFXButton.Get());
    }
}

void AnimalJournalInfoTable::PlayVideo() {
    AnimalJournalManager* manager = Manager();
    if (!m_animalInfo.AnimalClip || !manager) {
        return;
    }
    if (m_animalImage) {
        m_animalImage->SetEnabled(false);
    }
    manager->PlayVideo(m_animalInfo.AnimalClip);
    if (m_replayButton) {
        m_replayButton->GetGameObject().SetActive(false);
    }
    // A wait left from an earlier start is stopped, so a single routine decides when the picture
    // returns.
    if (m_currentRoutine.Valid()) {
        StopRoutine(m_currentRoutine);
    }
    m_currentRoutine = StartRoutine(WaitForVideo());
}

engine::Routine AnimalJournalInfoTable::WaitForVideo() {
    co_await engine::WaitUntil([] {
        AnimalJournalManager* manager = Manager();
        return !manager || !manager->GetVideoPlaying();
    });
    AnimalJournalManager* manager = Manager();
    // Only a clip that got near its end brings the picture back here: stopping at 19.5 of 20
    // seconds gives 0.975 and passes, at 10 seconds 0.5 does not.
    if (manager && manager->GetVideoCompletionRatio() >= 0.95f) {
        if (m_replayButton) {
            m_replayButton->GetGameObject().SetActive(true);
        }
        if (m_animalImage) {
            m_animalImage->SetEnabled(true);
        }
    }
    // Clearing the handle makes a later StopVideo return at once.
    m_currentRoutine = {};
}

void AnimalJournalInfoTable::StopVideo() {
    if (!m_currentRoutine.Valid()) {
        return;
    }
    StopRoutine(m_currentRoutine);
    m_currentRoutine = {};
    if (m_animalImage) {
        m_animalImage->SetEnabled(true);
    }
    if (m_replayButton) {
        m_replayButton->GetGameObject().SetActive(true);
    }
}

void AnimalJournalInfoTable::ResetButton() {
    if (m_playSFXButton) {
        m_playSFXButton->SetInteractable(true);
    }
    if (AnimalJournalManager* manager = Manager()) {
        manager->SetAudioPlaying(false);
    }
}

void AnimalJournalInfoTable::ShakeSoundButton() {
    if (!m_playSFXButton) {
        return;
    }
    // The rest rotation is read only when no shake is on; read during one, it could store the
    // tilted angle as the rest.
    if (!m_shakeButton) {
        m_defaultButtonRotation = m_playSFXButton->GetTransform().LocalEulerAngles();
    }
    m_shakeButton = true;
    if (m_shakeRoutine.Valid()) {
        StopRoutine(m_shakeRoutine);
    }
    m_shakeRoutine = StartRoutine(ShakeSoundButtonCO());
}

engine::Routine AnimalJournalInfoTable::ShakeSoundButtonCO() {
    const engine::Vector3 target =
        m_defaultButtonRotation + engine::Vector3{0, 0, -m_shakeIntensity};
    float timer = 0.0f;
    while (m_shakeButton && m_playSFXButton) {
        // The clock runs 0 to 1 and back over 2 units, and rounding turns that into two poses: h 0
        // is tilted, h 1 is at rest. With a step of 0.25 and default rounding, 0.5 goes to 0, so
        // of eight frames five are tilted and three at rest. The clock counts frames, not seconds.
        const float pingPong = 1.0f - std::fabs(std::fmod(timer, 2.0f) - 1.0f);
        const float h = std::clamp(std::nearbyint(pingPong), 0.0f, 1.0f);
        m_playSFXButton->GetTransform().SetLocalEulerAngles(target +
                                                            (m_defaultButtonRotation - target) * h);
        timer += m_shakeIntensitySpeed;
        co_await engine::NextFrame();
    }
}

void AnimalJournalInfoTable::ResetRotation() {
    const bool wasShaking = m_shakeButton;
    m_shakeButton = false;
    if (m_shakeRoutine.Valid()) {
        StopRoutine(m_shakeRoutine);
        m_shakeRoutine = {};
    }
    // Without a shake no rotation was saved, so the button is left as it stands.
    if (wasShaking && m_playSFXButton) {
        m_playSFXButton->GetTransform().SetLocalEulerAngles(m_defaultButtonRotation);
    }
}

} // namespace Pemlo::AnimalJournal
