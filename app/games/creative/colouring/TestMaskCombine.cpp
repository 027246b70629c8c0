/*
 * Burns line art into a copy of a sprite's picture and writes the result as a PNG. Creation picks
 * the picture, or draws an 800 by 500 page with its own line art when the sprite gives none, and
 * prepares the copy and the file path. The click handler needs that copy, and each successful
 * click starts from the result of the one before.
 */
#include "app/games/creative/colouring/TestMaskCombine.h"

#include "app/games/creative/colouring/ColorUtils.h"
#include "app/games/creative/colouring/FloodFillTest.h"
#include "app/games/creative/colouring/UpdateTexture2DChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace Pemlo::ColoringGame {

ENGINE_REGISTER(TestMaskCombine)

void TestMaskCombine::OnCreated() {
    Component::OnCreated();
    m_spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(GetGameObject().GetComponent<engine::SpriteRenderer>());
    auto sprite = m_spriteRenderer ? m_spriteRenderer->GetSprite() : nullptr;
    auto original =
        sprite ? std::dynamic_pointer_cast<engine::Texture2D>(sprite->GetTexture()) : nullptr;
    if (!original) {
        // A test page of its own: colour bands under the rings' line art.
        original = engine::Texture2D::Create(800, 500, "MaskTestPicture");
        m_maskTexture = engine::Texture2D::Create(800, 500, "MaskTestLines");
        // DrawTestRings() fills a picture and a mask together; the picture half is dropped because
        // the colour bands below take its place.
        auto lines = engine::Texture2D::Create(800, 500, "unused");
        FloodFillTest::DrawTestRings(*lines, *m_maskTexture);
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 800; ++x) {
                // Integer scaling keeps the channels in a byte: x = 400 gives 127 and the last
                // column, 799, gives 254.
                original->SetPixel32(x, y,
                                     {static_cast<std::uint8_t>(x * 255 / 800), 180,
                                      static_cast<std::uint8_t>(y * 255 / 500), 255});
            }
        }
    }
    m_textureWidth = original->Width();
    m_textureHeight = original->Height();
    // Empty when the picture's name cannot be a file name, and the later write then returns false.
    // The call below gets an empty path instead of this one, so a result saved earlier is not
    // loaded back.
    m_filePath = UpdateTexture2DChanges::DataFilePath(original->Name(), ".png");
    // A copy, so the loaded picture itself is never changed.
    m_coloringTexture = UpdateTexture2DChanges::RetrievePaintedTexture(
        m_textureWidth, m_textureHeight, std::string(), m_spriteRenderer.Get(), original);
}

void TestMaskCombine::OnClickCombineMask() {
    // The mask is matched to the picture by position, so both must have the same size.
    if (!m_coloringTexture || !m_maskTexture || m_maskTexture->Width() != m_textureWidth ||
        m_maskTexture->Height() != m_textureHeight) {
        engine::Log::Warning("[Coloring] the mask test needs a picture and a mask of its size");
        return;
    }
    std::vector<std::uint8_t> bytes(m_coloringTexture->RawData().begin(),
                                    m_coloringTexture->RawData().end());
    ColorUtils::BurnMask(bytes, m_maskTexture->RawData(), m_textureWidth,
                         {0, 0, m_textureWidth, m_textureHeight}, 0.4f);
    m_coloringTexture->LoadRawData(bytes);
    m_coloringTexture->Apply();
    UpdateTexture2DChanges::UpdateTextureChanges(m_filePath, *m_coloringTexture);
}

} // namespace Pemlo::ColoringGame
