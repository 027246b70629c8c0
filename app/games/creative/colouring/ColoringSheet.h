#pragma once

#include "app/games/creative/colouring/ColoringEvents.h"
#include "app/games/creative/colouring/EColoringTool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Pemlo::ColoringGame {

class ColoringGameManager;

// The sheet on every colouring template. It paints on its own copy of the template picture
// (never on the pack's picture), keeps that copy's bytes in a persistent buffer, stamps the
// tools into the buffer and uploads only the rectangle a frame changed. The line art is burnt
// into the paint when a stroke ends. Enabled: the saved painting is restored; disabled: it is
// written back to its PNG file.
class ColoringSheet : public engine::Component {
    ENGINE_OBJECT(ColoringSheet, engine::Component, "Pemlo::ColoringGame::ColoringSheet")
public:
    ColoringSheet() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    // Captures the sheet as shown into its thumbnail file at the end of the frame, then
    // destroys the sheet's object (which writes the painting).
    void GrabTextureForThumbnail();
    // Clean paper with the line art over it.
    void ClearCanvas();
    bool textureSaved() const { return m_textureSaved; }

    // For tests and the bench.
    const std::shared_ptr<engine::Texture2D>& coloringTexture() const { return m_coloringTexture; }
    const std::string& filePath() const { return m_filePath; }
    const std::string& thumbnailFilePath() const { return m_thumbnailFilePath; }
    int brushWidth() const { return m_brushWidth; }
    // Paints as a held pointer at this world point would (the tool and colour of the manager).
    void PaintAt(engine::Vector2 worldPos) { ColorSheet(worldPos); }
    void EndStroke();
    engine::Vector2 PixelOf(engine::Vector2 worldPos) const {
        return WorldToPixelCoordinates(worldPos);
    }

    // Authored settings.
    int m_interactableLayer = 1 << 9; // layer mask of the sheet's collider
    engine::Color m_eraserColor = engine::Color::White();
    std::shared_ptr<engine::Texture2D> m_maskTexture;
    std::shared_ptr<engine::Texture2D> m_crayonPaintTexture;
    std::shared_ptr<engine::Texture2D> m_patternTexture;
    float m_alphaValueThreshold = 0.4f;
    float m_floodFillColorThreshold = 0.25f;
    int m_brushWidth = 10;
    float m_crayonIntensity = 5.0f;
    int m_stickersLayer = 1 << 10; // layer mask of the stickers (for the eraser)
    float m_alphaStrength = 1.0f;
    engine::Ref<engine::Camera> m_mainCam;

private:
    void SetTextures();
    void InitClearCanvas();
    void ColorSheet(engine::Vector2 worldPos);
    void CombineMask(const engine::PixelRect& area);
    void OnSelectCrayon(const EventSelectCrayon&);
    void ReadCrayonTexture();
    void OnSelectPattern(const EventSelectPattern&);
    void ReadPatternTexture();
    engine::Vector2 WorldToPixelCoordinates(engine::Vector2 worldPos) const;
    void Stamp(EColoringTool tool, int x, int y);
    template <typename F>
    void ForEachStampPixel(int x, int y, bool disc, F&& paint);
    void BrushEraserPainting(int x, int y);
    void HighlightPainting(int x, int y);
    void CrayonPainting(int xPos, int yPos);
    void PatternPainting(int x, int y);
    void ColorBetween(engine::Vector2 start, engine::Vector2 end);
    void UpdateTexture();
    void Mark(int x0, int y0, int x1, int y1);
    bool EraseStickerUnderPointer();
    engine::Routine SaveThumbnailImageCO(int width, int height, engine::Vector3 bottomLeft);
    void SetBrushSizes();
    EColoringTool Tool() const;
    engine::Color32 CurrentColor() const;

    // Runtime state.
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    std::shared_ptr<engine::Sprite> m_coloringSprite;
    std::shared_ptr<engine::Texture2D> m_templateTexture;
    std::shared_ptr<engine::Texture2D> m_coloringTexture;
    int m_coloringTexWidth = 0;
    int m_coloringTexHeight = 0;
    std::vector<std::uint8_t> m_coloringTexBytes;
    engine::PixelRect m_frameDirty;  // changed since the last upload
    engine::PixelRect m_strokeDirty; // changed since the last mask combine
    engine::Color32 m_cleanCanvasColor;
    std::vector<std::uint8_t> m_crayonBytes;
    int m_crayonTexWidth = 0, m_crayonTexHeight = 0, m_crayonWidthHalf = 0;
    int m_texWidthMinusCrayonWidth = 0, m_texHeightMinusCrayonHeight = 0;
    std::vector<std::uint8_t> m_patternBytes; // column by column
    int m_patternTexWidth = 0, m_patternTexHeight = 0;
    int m_brushSizeX1 = 0, m_brushSizeX4 = 0, m_brushSizeSquared = 0;
    engine::Vector2 m_previousDragPos;
    bool m_isPreviouslyTouchingScreen = false;
    bool m_notDrawingOnCurrentDrag = false;
    bool m_isMaskCombined = true;
    bool m_isErasingSticker = false;
    bool m_textureSaved = false;
    bool m_grabbing = false;
    bool m_maskSizeChecked = false;
    bool m_maskFits = false;
    std::string m_filePath;
    std::string m_thumbnailFilePath;

    ENGINE_FIELDS(m_interactableLayer, m_eraserColor, m_maskTexture, m_crayonPaintTexture,
                  m_patternTexture, m_alphaValueThreshold, m_floodFillColorThreshold, m_brushWidth,
                  m_crayonIntensity, m_stickersLayer, m_alphaStrength, m_mainCam)
};

} // namespace Pemlo::ColoringGame
