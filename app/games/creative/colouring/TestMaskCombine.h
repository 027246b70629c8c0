#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace Pemlo::ColoringGame {

// The mask test: burns the line art into a copy of the sprite's picture and writes it as the
// picture's name followed by ".png" in the data folder.
class TestMaskCombine : public engine::Component {
    ENGINE_OBJECT(TestMaskCombine, engine::Component, "Pemlo::ColoringGame::TestMaskCombine")
public:
    void OnCreated() override;
    void OnClickCombineMask();
    const std::string& filePath() const { return m_filePath; }
    const std::shared_ptr<engine::Texture2D>& picture() const { return m_coloringTexture; }

    std::shared_ptr<engine::Texture2D> m_maskTexture;

private:
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    std::shared_ptr<engine::Texture2D> m_coloringTexture;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    std::string m_filePath;

    ENGINE_FIELDS(m_maskTexture)
    ENGINE_METHODS(OnClickCombineMask)
};

} // namespace Pemlo::ColoringGame
