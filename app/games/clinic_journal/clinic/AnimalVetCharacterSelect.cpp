/*
 * Connects one patient's button on the selection page to the game manager. Init sets the label's
 * term, stores the index and installs the click handler; a click then asks the manager to load the
 * patient with that index.
 */
#include "app/games/clinic_journal/clinic/AnimalVetCharacterSelect.h"

#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetCharacterSelect)

void AnimalVetCharacterSelect::Init(const std::string& characterName, int characterIndex) {
    if (m_localize) {
        m_localize->SetTerm("AnimalClinic/Animal/" + characterName);
    }
    m_characterIndex = characterIndex;
    if (m_button) {
        // Init may run again on the same button; without this, one click would select twice.
        m_button->OnClick().RemoveAllListeners();
        // The handler holds a Ref and tests it, so a click that outlives this component does
        // nothing.
        m_button->OnClick().AddListener([self = engine::Ref<AnimalVetCharacterSelect>(this)] {
            if (self) {
                self->SelectCharacterIndex();
            }
        });
    }
}

void AnimalVetCharacterSelect::SetPicture(const std::shared_ptr<engine::Sprite>& sprite) {
    if (m_picture) {
        m_picture->SetSprite(sprite);
    }
}

void AnimalVetCharacterSelect::SelectCharacterIndex() {
    AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance();
    // Refused while a patient is on the table or on its way there.
    if (!manager || manager->pageLoaded || manager->IsLoading()) {
        return;
    }
    manager->LoadCharacterContent(m_characterIndex);
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_SELECT);
}

} // namespace Pemlo::AnimalVet
