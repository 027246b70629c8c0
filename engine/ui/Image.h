#pragma once

#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
ENGINE_ENUM(ImageType, Simple, Sliced, Filled)
enum class FillMethod { Horizontal, Vertical, Radial360 };
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial360)

// A sprite (or a plain colour without one) in the element's rectangle: stretched (Simple),
// nine-sliced by a border (Sliced), or partly filled (Filled). Fill origins: horizontal 0 left,
// 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left, turning
// clockwise unless told otherwise. The slicing border is in sprite pixels, left, bottom, right,
// top (sprites carry no border of their own).
class Image : public Graphic, public ILayoutElement {
    ENGINE_OBJECT(Image, Graphic, "engine::Image")
public:
    static constexpr int kFillOriginBottom = 0;
    static constexpr int kFillOriginRight = 1;
    static constexpr int kFillOriginTop = 2;
    static constexpr int kFillOriginLeft = 3;

    Image() = default;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    // Drawn in place of the sprite while set (sprite-swap transitions); not authored.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return m_overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { m_overrideSprite = std::move(sprite); }
    const std::shared_ptr<Sprite>& ActiveSprite() const {
        return m_overrideSprite ? m_overrideSprite : m_sprite;
    }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill) { m_fillCenter = fill; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    const Vector4& Border() const { return m_border; }
    void SetBorder(const Vector4& border) { m_border = border; }
    float PixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier) { m_pixelsPerUnitMultiplier = multiplier; }

    // The drawn sprite's size in canvas units (its pixels at the canvas's reference pixels per
    // unit); zero without one.
    Vector2 NativeSize() const;
    // Makes the rectangle the sprite's native size (anchors joined at the lower one).
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;
    std::shared_ptr<Texture> MainTexture() const override;

    float PreferredWidth() const override { return NativeSize().x; }
    float PreferredHeight() const override { return NativeSize().y; }

private:
    Rect DrawArea(const Rect& area) const;
    void AddSliced(UiMesh& mesh, const Rect& area, const Rect& uv) const;
    void AddFilled(UiMesh& mesh, const Rect& area, const Rect& uv) const;
    void AddLinear(UiMesh& mesh, const Rect& area, const Rect& uv, float amount, int axis) const;
    void AddRadial(UiMesh& mesh, const Rect& area, const Rect& uv, float amount) const;

    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    Vector4 m_border;
    float m_pixelsPerUnitMultiplier = 1.0f;
    std::shared_ptr<Sprite> m_overrideSprite;

    ENGINE_FIELDS(m_sprite, m_type, m_preserveAspect, m_fillCenter, m_fillMethod, m_fillOrigin,
                  m_fillAmount, m_fillClockwise, m_border, m_pixelsPerUnitMultiplier)
};

} // namespace engine
