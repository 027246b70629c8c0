#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
}

// The painting test scene's painter: a sheet with its own small tool set, bound to the scene's
// buttons. Without pictures of its own it draws a test sheet (rings) and makes its crayon and
// pattern. It never reads or writes the game's painting files.
class FloodFillTest : public engine::Component {
    ENGINE_OBJECT(FloodFillTest, engine::Component, "FloodFillTest")
public:
    enum class ETool { BRUSH = 0, CRAYON = 1, BUCKET = 2, HIGHLIGHTER = 3, PATTERN = 4 };

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    void OnClickUseBrush() { m_eColoringTool = ETool::BRUSH; }
    void OnClickUseCrayon() { m_eColoringTool = ETool::CRAYON; }
    void OnClickUseBucket() { m_eColoringTool = ETool::BUCKET; }
    void OnClickUseHighlighter() { m_eColoringTool = ETool::HIGHLIGHTER; }
    void OnClickUsePattern() { m_eColoringTool = ETool::PATTERN; }
    void OnClickClearCanvas();
    void SaveImage();

    // A test page for scenes without pictures: paper with three rings, and the rings as line art.
    static void DrawTestRings(engine::Texture2D& picture, engine::Texture2D& mask);

    ETool tool() const { return m_eColoringTool; }
    const std::shared_ptr<engine::Texture2D>& picture() const { return m_coloringTexture; }
    bool savedImage() const { return m_savedImage; }

    std::shared_ptr<engine::Texture2D> m_maskTexture;
    std::shared_ptr<engine::Texture2D> m_crayonPaintTexture;
    std::shared_ptr<engine::Texture2D> m_patternTexture;
    int m_interactableLayer = 1 << 9;
    engine::Ref<engine::Camera> m_mainCam;
    engine::Color32 m_selectedColor{255, 0, 0, 255};

private:
    void Paint(engine::Vector2 pixel);
    void StampAt(int x, int y);
    void CombineMask();
    void Upload();
    engine::Vector2 PixelOf(const engine::Vector3& world) const;
    engine::Routine SaveImageCO();

    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    std::shared_ptr<engine::Texture2D> m_coloringTexture;
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint8_t> m_marked; // pixels already changed this frame
    int m_width = 0, m_height = 0;
    engine::Color m_defaultCanvasColor = engine::Color::White();
    ETool m_eColoringTool = ETool::BRUSH;
    float m_alphaValueThreshold = 0.4f;
    engine::Vector2 m_previousDragPos;
    bool m_hasPrevious = false;
    bool m_isPreviouslyTouchingScreen = false;
    bool m_notDrawingOnCurrentDrag = false;
    bool m_isMaskCombined = true;
    bool m_savedImage = false;

    ENGINE_FIELDS(m_maskTexture, m_crayonPaintTexture, m_patternTexture, m_interactableLayer,
                  m_mainCam)
    ENGINE_METHODS(OnClickUseBrush, OnClickUseCrayon, OnClickUseBucket, OnClickUseHighlighter,
                   OnClickUsePattern, OnClickClearCanvas, SaveImage)
};
