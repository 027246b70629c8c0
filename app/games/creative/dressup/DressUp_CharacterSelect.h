/*
 * Declares a button that carries a character's value and hands it to DressUpManager; a press
 * arrives through AButton's PressCommand, which forwards to the public SelectChacterIndex, so
 * other code can make the same choice without a press.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ui/AButton.h"

#include <memory>
#include <string>

namespace engine {
class Image;
}

namespace Pemlo::DressUp {

// A character's button on a selection page.
class DressUp_CharacterSelect : public Kavri::AButton {
    ENGINE_OBJECT(DressUp_CharacterSelect, Kavri::AButton,
                  "Pemlo::DressUp::DressUp_CharacterSelect")
public:
    void Init(const std::string& characterName, std::shared_ptr<engine::Sprite> image, int value);
    void SelectChacterIndex();
    int characterValue() const { return m_characterValue; }

protected:
    void PressCommand() override { SelectChacterIndex(); }

private:
    int m_characterValue = 0;
    // When this is unset, Init looks for an Image on the button's own object.
    engine::Ref<engine::Image> m_buttonImage;
    engine::Ref<engine::Button> m_button;
    ENGINE_FIELDS(m_characterValue, m_buttonImage, m_button)
};

} // namespace Pemlo::DressUp
