#pragma once

#include "app/games/creative/colouring/ColoringStickersData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Pemlo::ColoringGame {

// On every sticker template: which sticker it is and its saved record.
class ColoringStickersScript : public engine::Component {
    ENGINE_OBJECT(ColoringStickersScript, engine::Component,
                  "Pemlo::ColoringGame::ColoringStickersScript")
public:
    ColoringStickersScript() = default;
    void OnCreated() override;

    // A null record makes a new one from the sticker as it stands (upright).
    void Init(int stickerIndex, const ColoringStickersData* stickerData);
    void UpdateStickerExtents();
    void UpdateStickersData();

    int stickerIndex() const { return m_stickerIndex; }
    const ColoringStickersData& stickersData() const { return m_stickersData; }
    float stickerYExtents() const { return m_stickerYExtents; }
    engine::SpriteRenderer* renderer();

private:
    int m_stickerIndex = 0;
    ColoringStickersData m_stickersData;
    float m_stickerYExtents = 0.0f;
    engine::Ref<engine::SpriteRenderer> m_renderer;

    ENGINE_FIELDS()
};

} // namespace Pemlo::ColoringGame
