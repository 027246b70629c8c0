/*
 * Turns a list of points into one strip of quads, with two vertices per point pushed out to either
 * side in the x-y plane. Submit works in stages: world positions, distance along the line, a
 * direction per point, then vertices and indices handed over in a single AddTriangles call. The
 * end widths are not stored but read from the width curve and multiplier, so setting one rebuilds
 * the curve.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(LineRenderer)

namespace {

// Segments no longer than this are treated as having no direction of their own.
constexpr float kMinSegmentLength = 1e-6f;

Vector2 DirectionOf(const Vector3& from, const Vector3& to) {
    return Vector2(to.x - from.x, to.y - from.y).Normalized();
}

} // namespace

void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxPositions)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return {};
    }
    return m_positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        return;
    }
    m_positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // Positions past the limit are left out silently.
    const std::size_t count = std::min<std::size_t>(positions.size(), kMaxPositions);
    m_positions.assign(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(count));
}

float LineRenderer::StartWidth() const {
    return m_widthCurve.Evaluate(0.0f) * m_widthMultiplier;
}

float LineRenderer::EndWidth() const {
    return m_widthCurve.Evaluate(1.0f) * m_widthMultiplier;
}

void LineRenderer::SetStartWidth(float width) {
    // The far end is read from the old curve before that curve is replaced, so its width survives;
    // keys between the ends do not.
    SetEndWidths(width, EndWidth());
}

void LineRenderer::SetEndWidth(float width) {
    SetEndWidths(StartWidth(), width);
}

void LineRenderer::SetEndWidths(float start, float end) {
    // Widths are stored divided by the multiplier, since reading multiplies them back: with
    // multiplier 2, ends 3 and 1 become keys 1.5 and 0.5. A zero multiplier becomes 1 to avoid
    // dividing by zero.
    if (m_widthMultiplier == 0.0f) {
        m_widthMultiplier = 1.0f;
    }
    m_widthCurve =
        AnimationCurve::Linear(0.0f, start / m_widthMultiplier, 1.0f, end / m_widthMultiplier);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (m_useWorldSpace) {
        return m_positions;
    }
    std::vector<Vector3> world;
    world.reserve(m_positions.size());
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    for (const Vector3& p : m_positions) {
        world.push_back(toWorld.MultiplyPoint3x4(p));
    }
    return world;
}

Bounds LineRenderer::WorldBounds() const {
    const std::vector<Vector3> points = WorldPositions();
    if (points.empty()) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    Bounds bounds(points.front(), Vector3::Zero());
    for (const Vector3& p : points) {
        bounds.Encapsulate(p);
    }
    const float half = 0.5f * std::max(std::max(StartWidth(), EndWidth()), 0.0f);
    bounds.extents += Vector3(half, half, 0.0f);
    return bounds;
}

void LineRenderer::Submit(const Camera& camera, DrawList& list) {
    const std::vector<Vector3> points = WorldPositions();
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    const float total = along.back();

    // Each point's outgoing direction, carried over zero-length segments.
    std::vector<Vector2> direction(n);
    Vector2 last(1.0f, 0.0f);
    // Walks from the last segment back to the first, so a zero-length segment takes the direction
    // of the next real one after it; until one is found, +x stands in. The decrement in the
    // condition makes the first pass i = n - 2 and ends the unsigned loop at 0.
    for (std::size_t i = n - 1; i-- > 0;) {
        if (Vector3::Distance(points[i], points[i + 1]) > kMinSegmentLength) {
            last = DirectionOf(points[i], points[i + 1]);
        }
        direction[i] = last;
    }
    // The last point starts no segment, so it repeats the one before and gets a square end with no
    // miter.
    direction[n - 1] = direction[n - 2];

    std::vector<DrawVertex> vertices;
    vertices.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1. When all points coincide, t
        // follows the index instead of dividing by zero.
        const float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / (n - 1);
        const float width = std::max(0.0f, m_widthCurve.Evaluate(t) * m_widthMultiplier);
        const Vector2 incoming = i > 0 ? direction[i - 1] : direction[i];
        const Vector2 outgoing = direction[i];
        Vector2 tangent = (incoming + outgoing).Normalized();
        // The two directions cancel where the line doubles straight back.
        if (tangent.SqrMagnitude() == 0.0f) {
            tangent = outgoing;
        }
        const Vector2 normal = Vector2::Perpendicular(tangent);
        // This is the cosine of half the turn. Dividing by it keeps the strip's width through the
        // corner: a 90 degree turn gives 0.707 and a miter of about 1.41. The floor of 1 /
        // kMaxMiterScale also rules out a division by zero.
        const float cosine = Vector2::Dot(normal, Vector2::Perpendicular(outgoing));
        const float miter =
            std::min(1.0f / std::max(cosine, 1.0f / kMaxMiterScale), kMaxMiterScale);
        const Vector2 offset = normal * (0.5f * width * miter);
        const Color32 color = Color32::FromColor(Color::Lerp(m_startColor, m_endColor, t));
        const Vector3& p = points[i];
        vertices.push_back({Vector3(p.x - offset.x, p.y - offset.y, p.z), color, {t, 0.0f}});
        vertices.push_back({Vector3(p.x + offset.x, p.y + offset.y, p.z), color, {t, 1.0f}});
    }
    std::vector<std::uint32_t> indices;
    indices.reserve((n - 1) * 6);
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = i * 2;
        // Point i owns vertices 2i and 2i + 1, and each quad joins them to the next point's pair:
        // i = 1 gives 2, 4, 5 and 2, 5, 3.
        indices.insert(indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    std::shared_ptr<Texture> texture = m_material ? m_material->MainTexture() : nullptr;
    list.AddTriangles(MakeSortKey(camera), std::move(texture), vertices, indices);
}

} // namespace engine
