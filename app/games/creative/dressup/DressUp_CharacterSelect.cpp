/*
 * Fills in a character's button and, on a press, starts loading that character through
 * DressUpManager. Init stores the value that SelectChacterIndex later passes to LoadCharacterCO.
 */
#include "app/games/creative/dressup/DressUp_CharacterSelect.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/DressUpManager.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(DressUp_CharacterSelect)

void DressUp_CharacterSelect::Init(const std::string& characterName,
                                   std::shared_ptr<engine::Sprite> image, int value) {
    GetGameObject().SetName(characterName);
    if (!m_buttonImage) {
        m_buttonImage = engine::Ref<engine::Image>(GetGameObject().GetComponent<engine::Image>());
    }
    // A null image keeps the sprite the button already has.
    if (m_buttonImage && image) {
        m_buttonImage->SetSprite(std::move(image));
    }
    m_characterValue = value;
}

void DressUp_CharacterSelect::SelectChacterIndex() {
    DressUpManager* manager = Find<DressUpManager>();
    // One character at a time: a second press while one loads or is shown does nothing.
    if (!manager || manager->pageLoaded || manager->IsReturning()) {
        return;
    }
    // Set before the routine starts, so a press that comes while it runs is turned away by the
    // test above.
    manager->pageLoaded = true;
    manager->StartRoutine(manager->LoadCharacterCO(m_characterValue));
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_SELECT);
}

} // namespace Pemlo::DressUp
