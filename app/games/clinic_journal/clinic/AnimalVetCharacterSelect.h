/*
 * Declares the selection button's component, which keeps the index given to Init and hands it to
 * the manager when clicked. The label, button and picture are optional references that the code
 * tests before use.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <memory>

#include <string>

namespace Pemlo::AnimalVet {

// A patient's button on the selection page.
class AnimalVetCharacterSelect : public engine::Component {
    ENGINE_OBJECT(AnimalVetCharacterSelect, engine::Component,
                  "Pemlo::AnimalVet::AnimalVetCharacterSelect")
public:
    AnimalVetCharacterSelect() = default;

    void Init(const std::string& characterName, int characterIndex);
    void SelectCharacterIndex();
    void SetPicture(const std::shared_ptr<engine::Sprite>& sprite);
    int CharacterIndex() const { return m_characterIndex; }

private:
    // Position in the manager's patient list, counted from 0 across the pages; Init overwrites it.
    int m_characterIndex = 0;
    engine::Ref<engine::LocalizedText> m_localize;
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> m_picture;

    ENGINE_FIELDS(m_characterIndex, m_localize, m_button, m_picture)
};

} // namespace Pemlo::AnimalVet
