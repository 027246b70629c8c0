#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

// A polyline drawn as a strip in the x-y plane (the plane every camera here looks at). Its
// width at a point is widthCurve(t) * widthMultiplier, with t running from 0 at the first
// position to 1 at the last in proportion to the length along the line; colour blends from
// the start colour to the end colour the same way. The material's main texture is stretched
// along the line.
class LineRenderer : public Renderer {
    ENGINE_OBJECT(LineRenderer, Renderer, "engine::LineRenderer")
public:
    // Turns sharper than this keep their corners from growing without bound.
    static constexpr float kMaxMiterScale = 4.0f;
    static constexpr int kMaxPositions = 65536;

    LineRenderer() = default;

    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    // New positions are at the origin; the count is clamped to 0..kMaxPositions.
    void SetPositionCount(int count);
    // Out-of-range indices read the origin and are not written.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return m_positions; }
    void SetPositions(std::span<const Vector3> positions);

    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }
    float WidthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { m_widthMultiplier = multiplier; }
    const AnimationCurve& WidthCurve() const { return m_widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { m_widthCurve = std::move(curve); }
    // Widths at the ends in world units; setting one makes the curve a straight line between
    // the two ends.
    float StartWidth() const;
    float EndWidth() const;
    void SetStartWidth(float width);
    void SetEndWidth(float width);

    const Color& StartColor() const { return m_startColor; }
    const Color& EndColor() const { return m_endColor; }
    void SetStartColor(const Color& color) { m_startColor = color; }
    void SetEndColor(const Color& color) { m_endColor = color; }
    void SetColor(const Color& color) { m_startColor = m_endColor = color; }

    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    // The positions in world space.
    std::vector<Vector3> WorldPositions() const;
    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

private:
    void SetEndWidths(float start, float end);

    std::vector<Vector3> m_positions;
    bool m_useWorldSpace = true;
    float m_widthMultiplier = 1.0f;
    AnimationCurve m_widthCurve{Keyframe(0.0f, 1.0f)};
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    std::shared_ptr<Material> m_material;

    ENGINE_FIELDS(m_positions, m_useWorldSpace, m_widthMultiplier, m_widthCurve, m_startColor,
                  m_endColor, m_material)
};

} // namespace engine
