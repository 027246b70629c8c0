/*
 * Builds the mesh of a sprite or plain rectangle and works out its natural size. PopulateMesh fits
 * the drawing area first, then hands it with the sprite's UV rectangle to the simple, sliced or
 * filled path. Each path cuts positions and UVs together, so a partial fill crops the picture and
 * does not squash it. Mesh, texture and native size all go through ActiveSprite, so an override
 * sprite changes them together. Pixel sizes become canvas units through the root canvas's scaler.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

ENGINE_REGISTER(Image)

namespace {

// Used without a scaler, and when the scaler's value is not positive and finite.
constexpr float kDefaultReferencePixelsPerUnit = 100.0f;

float ReferencePixelsPerUnit(const Graphic& graphic) {
    const Canvas* canvas = graphic.GetCanvas();
    // The scaler is looked up on the root canvas, so one on a nested canvas has no effect here.
    const CanvasScaler* scaler =
        canvas ? canvas->RootCanvas()->GetComponent<CanvasScaler>() : nullptr;
    const float value = scaler ? scaler->ReferencePixelsPerUnit() : kDefaultReferencePixelsPerUnit;
    return value > 0.0f && std::isfinite(value) ? value : kDefaultReferencePixelsPerUnit;
}

// Maps a point linearly from `area` into `uv`: with area x 10 and width 100, point 35 is a quarter
// across, and uv x 0.5 with width 0.5 gives 0.625. A zero-sized axis maps to the start of the UV
// range instead of dividing by zero.
Vector2 UvAt(const Rect& area, const Rect& uv, Vector2 point) {
    const float u = area.width != 0.0f ? (point.x - area.x) / area.width : 0.0f;
    const float v = area.height != 0.0f ? (point.y - area.y) / area.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vector2 EdgePoint(const Rect& area, float degrees) {
    const float radians = degrees * Mathf::kDeg2Rad;
    const Vector2 direction(std::cos(radians), std::sin(radians));
    const float halfW = area.width * 0.5f;
    const float halfH = area.height * 0.5f;
    // The ray leaves through whichever side it meets first, hence the smaller distance. Components
    // near zero are skipped to avoid dividing by them; a unit direction has at least one larger
    // component, so t ends up finite. In a unit square at 45 degrees t is about 0.707, which
    // reaches the corner (0.5, 0.5).
    float t = Mathf::kInfinity;
    if (Mathf::Abs(direction.x) > 1e-6f) {
        t = Mathf::Min(t, halfW / Mathf::Abs(direction.x));
    }
    if (Mathf::Abs(direction.y) > 1e-6f) {
        t = Mathf::Min(t, halfH / Mathf::Abs(direction.y));
    }
    return area.Center() + direction * t;
}

} // namespace

void Image::SetFillAmount(float amount) {
    // Anything not finite becomes 0, positive infinity included.
    m_fillAmount = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
}

Vector2 Image::NativeSize() const {
    const Sprite* sprite = ActiveSprite().get();
    if (!sprite) {
        return {};
    }
    const Rect& pixels = sprite->TextureRect();
    const float spritePpu = sprite->PixelsPerUnit();
    // A sprite 200 pixels wide at 50 pixels per unit, with reference 100, is 400 units wide.
    // Without a positive sprite density one pixel counts as one unit.
    const float scale = spritePpu > 0.0f ? ReferencePixelsPerUnit(*this) / spritePpu : 1.0f;
    return {pixels.width * scale, pixels.height * scale};
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !ActiveSprite()) {
        return;
    }
    // With the anchors joined, the size delta alone gives the rectangle's size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(NativeSize());
}

std::shared_ptr<Texture> Image::MainTexture() const {
    const std::shared_ptr<Sprite>& sprite = ActiveSprite();
    return sprite ? sprite->GetTexture() : nullptr;
}

Rect Image::DrawArea(const Rect& area) const {
    const Sprite* sprite = ActiveSprite().get();
    if (!m_preserveAspect || !sprite) {
        return area;
    }
    const Rect& pixels = sprite->TextureRect();
    // Empty sprites or areas have no usable aspect; returning early keeps the divisions below away
    // from zero.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f || area.width <= 0.0f ||
        area.height <= 0.0f) {
        return area;
    }
    const float spriteAspect = pixels.width / pixels.height;
    Rect fitted = area;
    // An area wider than the sprite keeps its height and is centred across: a square sprite in 200
    // by 100 becomes 100 by 100, moved right by 50. Otherwise the width is kept and the height
    // shrinks.
    if (area.width / area.height > spriteAspect) {
        fitted.width = area.height * spriteAspect;
        fitted.x = area.x + (area.width - fitted.width) * 0.5f;
    } else {
        fitted.height = area.width / spriteAspect;
        fitted.y = area.y + (area.height - fitted.height) * 0.5f;
    }
    return fitted;
}

void Image::PopulateMesh(UiMesh& mesh) {
    const RectTransform* rect = GetRectTransform();
    if (!rect) {
        return;
    }
    const Sprite* sprite = ActiveSprite().get();
    const Rect uv = sprite ? sprite->UvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // Fitted before the switch, so preserving the aspect applies to sliced and filled images too.
    const Rect area = DrawArea(rect->GetRect());
    switch (m_type) {
    case ImageType::Simple:
        mesh.AddQuad(area, uv);
        break;
    case ImageType::Sliced:
        AddSliced(mesh, area, uv);
        break;
    case ImageType::Filled:
        AddFilled(mesh, area, uv);
        break;
    }
}

void Image::AddSliced(UiMesh& mesh, const Rect& area, const Rect& uv) const {
    const bool hasBorder =
        m_border.x > 0.0f || m_border.y > 0.0f || m_border.z > 0.0f || m_border.w > 0.0f;
    const Sprite* sprite = ActiveSprite().get();
    if (!sprite || !hasBorder) {
        mesh.AddQuad(area, uv);
        return;
    }
    const Rect& pixels = sprite->TextureRect();
    const auto& texture = sprite->GetTexture();
    const float texW = texture ? static_cast<float>(texture->Width()) : pixels.width;
    const float texH = texture ? static_cast<float>(texture->Height()) : pixels.height;
    // Border pixels clamped to the sprite, then to canvas units.
    const float left = Mathf::Clamp(m_border.x, 0.0f, pixels.width);
    const float bottom = Mathf::Clamp(m_border.y, 0.0f, pixels.height);
    // Right and top get only what left and bottom leave over, so the centre's UVs cannot turn
    // inside out: 32 pixels with left 20 and right 20 leave 12 for the right.
    const float right = Mathf::Clamp(m_border.z, 0.0f, pixels.width - left);
    const float top = Mathf::Clamp(m_border.w, 0.0f, pixels.height - bottom);
    const float spritePpu = sprite->PixelsPerUnit();
    const float multiplier = m_pixelsPerUnitMultiplier > 0.0f ? m_pixelsPerUnitMultiplier : 1.0f;
    // A larger multiplier thins the drawn borders: 8 pixels at sprite density 100, reference 100
    // and multiplier 2 take 4 units.
    const float unitsPerPixel =
        spritePpu > 0.0f ? ReferencePixelsPerUnit(*this) / (spritePpu * multiplier) : 1.0f;
    float l = left * unitsPerPixel;
    float r = right * unitsPerPixel;
    float b = bottom * unitsPerPixel;
    float t = top * unitsPerPixel;
    // A rectangle smaller than its borders shrinks them evenly.
    if (l + r > area.width && l + r > 0.0f) {
        // Width 30 with two borders of 30 gives scale 0.5, so 15 each and no middle column. Each
        // axis shrinks on its own.
        const float scale = Mathf::Max(area.width, 0.0f) / (l + r);
        l *= scale;
        r *= scale;
    }
    if (b + t > area.height && b + t > 0.0f) {
        const float scale = Mathf::Max(area.height, 0.0f) / (b + t);
        b *= scale;
        t *= scale;
    }
    const float xs[4] = {area.xMin(), area.xMin() + l, area.xMax() - r, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + b, area.yMax() - t, area.yMax()};
    // UV cuts use the pixel borders before any shrinking, so a squeezed corner still shows its
    // whole part of the sprite.
    const float us[4] = {uv.xMin(), uv.xMin() + left / texW, uv.xMax() - right / texW, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + bottom / texH, uv.yMax() - top / texH, uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !m_fillCenter) {
                continue;
            }
            // Drops cells without area, such as those of a zero border or a middle that was
            // squeezed away.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) {
                continue;
            }
            mesh.AddQuad(Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                         Rect::MinMaxRect(us[col], vs[row], us[col + 1], vs[row + 1]));
        }
    }
}

void Image::AddFilled(UiMesh& mesh, const Rect& area, const Rect& uv) const {
    // Applies the setter's limits again, so the geometry below can count on a value within 0..1.
    const float amount = std::isfinite(m_fillAmount) ? Mathf::Clamp01(m_fillAmount) : 0.0f;
    if (amount <= 0.0f) {
        return;
    }
    switch (m_fillMethod) {
    case FillMethod::Horizontal:
        AddLinear(mesh, area, uv, amount, 0);
        break;
    case FillMethod::Vertical:
        AddLinear(mesh, area, uv, amount, 1);
        break;
    case FillMethod::Radial360:
        AddRadial(mesh, area, uv, amount);
        break;
    }
}

void Image::AddLinear(UiMesh& mesh, const Rect& area, const Rect& uv, float amount,
                      int axis) const {
    Vector2 min = area.Min();
    Vector2 size = area.Size();
    // Width 200 at amount 0.25 leaves 50; from the right edge the part then starts at 150.
    size[axis] *= amount;
    // Origin 1 fills from the right (or top) edge.
    if (m_fillOrigin == 1) {
        min[axis] = area.Max()[axis] - size[axis];
    }
    const Rect part(min, size);
    const Vector2 a = UvAt(area, uv, part.Min());
    const Vector2 b = UvAt(area, uv, part.Max());
    mesh.AddQuad(part, Rect::MinMaxRect(a.x, a.y, b.x, b.y));
}

void Image::AddRadial(UiMesh& mesh, const Rect& area, const Rect& uv, float amount) const {
    // Angles run in the unit square of the rectangle, so a fill keeps its share of the turn on
    // any aspect (one eighth always reaches a corner).
    static constexpr float kOriginDegrees[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    static constexpr float kCorners[4] = {45.0f, 135.0f, 225.0f, 315.0f};
    // Origins out of range take the nearest valid entry, so 7 acts as 3.
    const float start = kOriginDegrees[std::clamp(m_fillOrigin, 0, 3)];
    // Angles grow anticlockwise, so a clockwise fill sweeps negative. From the top (90) a quarter
    // clockwise ends at 0.
    const float sweep = 360.0f * amount * (m_fillClockwise ? -1.0f : 1.0f);
    const float end = start + sweep;
    const float low = Mathf::Min(start, end);
    const float high = Mathf::Max(start, end);
    std::vector<float> inside;
    // Sweeps reach from -360 to 630 degrees, so the corners are tried at whole turns either way. A
    // full clockwise fill from 270 ends at -90 and meets 225, 135, 45 and -45.
    for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f) {
        for (float corner : kCorners) {
            const float a = corner + turn;
            // Strict bounds leave out a corner that equals the start or end, which are added
            // separately; a repeated angle would make an empty triangle.
            if (a > low && a < high) {
                inside.push_back(a);
            }
        }
    }
    std::sort(inside.begin(), inside.end());
    // The fan joins neighbouring angles, so the corners must follow the direction of the sweep.
    if (sweep < 0.0f) {
        std::reverse(inside.begin(), inside.end());
    }
    std::vector<float> angles{start};
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(end);
    // Centred on zero with side 1, so toArea only scales and shifts: at 45 degrees in a 200 by 100
    // area the point lies 100 right of and 50 above the centre.
    const Rect unit(-0.5f, -0.5f, 1.0f, 1.0f);
    const Vector2 centre = area.Center();
    auto toArea = [&](Vector2 q) {
        return Vector2(centre.x + q.x * area.width, centre.y + q.y * area.height);
    };
    const auto centreIndex = mesh.AddVertex({centre, Color::White(), UvAt(area, uv, centre)});
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Vector2 point = toArea(EdgePoint(unit, angles[i]));
        const auto index = mesh.AddVertex({point, Color::White(), UvAt(area, uv, point)});
        // The first rim vertex has no predecessor, so six angles, as in a full turn from an
        // origin, give five triangles.
        if (i > 0) {
            mesh.AddTriangle(centreIndex, previous, index);
        }
        previous = index;
    }
}

} // namespace engine
