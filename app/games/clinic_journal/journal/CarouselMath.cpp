/*
 * Holds the stateless arithmetic behind the carousels: which page sits in which slot, where a slot
 * lies on a line or ring, and how screen and local points convert. An order vector is indexed by
 * slot and holds page numbers, so turning a carousel means rotating that vector and then
 * recomputing the targets. The screen conversions prefer the camera of the enclosing canvas and
 * fall back to the main camera.
 */
#include "app/games/clinic_journal/journal/CarouselMath.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Pemlo::AnimalJournal::CarouselMath {

// Puts page 0 in the middle slot n / 2 and wraps the rest around: 5 pages give 3, 4, 0, 1, 2. Zero
// or a negative n gives an empty order.
std::vector<int> InitialOrder(int n) {
    std::vector<int> order(static_cast<std::size_t>(std::max(0, n)), 0);
    for (int i = 0; i < n; ++i) {
        order[static_cast<std::size_t>((n / 2 + i) % n)] = i;
    }
    return order;
}

// The last page wraps to the front, so 3, 4, 0, 1, 2 becomes 2, 3, 4, 0, 1 and the middle goes
// from page 0 to page 4.
void RotateRight(std::vector<int>& order) {
    if (order.size() > 1) {
        std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    }
}

void RotateLeft(std::vector<int>& order) {
    if (order.size() > 1) {
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
}

// Check for -1 before passing the result on: PageInSlot would wrap it to the last slot.
int SlotOf(const std::vector<int>& order, int page) {
    const auto it = std::find(order.begin(), order.end(), page);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

int PageInSlot(const std::vector<int>& order, int slot) {
    const int n = static_cast<int>(order.size());
    if (n == 0) {
        return -1;
    }
    // The second modulo handles negative slots, since % keeps the sign: with 5 pages, -1 becomes
    // 4.
    slot = ((slot % n) + n) % n;
    return order[static_cast<std::size_t>(slot)];
}

engine::Vector3 LineTarget(float startPosX, int slot, float pitch, float displacement,
                           engine::Vector2 offset, float z) {
    return {startPosX + static_cast<float>(slot) * pitch + displacement + offset.x, offset.y, z};
}

// 0 degrees lies left of the centre, 90 above it and 180 to the right, with y pointing up.
engine::Vector3 RingTarget(engine::Vector2 centre, engine::Vector2 offset, float radius,
                           float degrees, float z) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.x + offset.x - radius * std::cos(radians),
            centre.y + offset.y + radius * std::sin(radians), z};
}

engine::Vector3 SlerpAbout(engine::Vector3 centre, engine::Vector3 from, engine::Vector3 to,
                           float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const engine::Vector2 a{from.x - centre.x, from.y - centre.y};
    const engine::Vector2 b{to.x - centre.x, to.y - centre.y};
    const float la = std::sqrt(a.x * a.x + a.y * a.y);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y);
    const float z = from.z + (to.z - from.z) * t;
    // A point on the centre has no direction to turn from, so the move becomes a straight line.
    if (la < 1e-5f || lb < 1e-5f) {
        return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, z};
    }
    const float angleA = std::atan2(a.y, a.x);
    float turn = std::atan2(b.y, b.x) - angleA;
    const float pi = std::numbers::pi_v<float>;
    // Takes the short way round: from 170 to -170 degrees the raw turn of -340 becomes 20, so
    // halfway is 180 and not 0.
    while (turn > pi) {
        turn -= 2.0f * pi;
    }
    while (turn < -pi) {
        turn += 2.0f * pi;
    }
    const float angle = angleA + turn * t;
    const float length = la + (lb - la) * t;
    return {centre.x + length * std::cos(angle), centre.y + length * std::sin(angle), z};
}

// Only the page's own scale counts, not its parents'. Without a rect the scale itself serves as
// the size.
engine::Vector2 PageSize(const engine::Transform& page) {
    const engine::Vector3 scale = page.LocalScale();
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&page)) {
        const engine::Vector2 size = rect->Size();
        return {size.x * scale.x, size.y * scale.y};
    }
    return {scale.x, scale.y};
}

// The result, not the camera pointer, tells whether a canvas was found; the search starts at the
// element itself.
bool CanvasCamera(const engine::Transform& element, const engine::Camera*& camera) {
    for (const engine::Transform* at = &element; at; at = at->Parent()) {
        if (const auto* canvas = at->GetGameObject().GetComponent<engine::Canvas>()) {
            camera = canvas->RootCanvas()->EventCamera();
            return true;
        }
    }
    camera = nullptr;
    return false;
}

engine::Vector2 ScreenToLocal(const engine::Transform& parent, engine::Vector2 screen) {
    const engine::Camera* camera = nullptr;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&parent);
    if (rect && CanvasCamera(parent, camera)) {
        engine::Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera,
                                                                             local)) {
            return local;
        }
    }
    // Also reached when the canvas conversion fails. The point is put at world z 0 before it goes
    // into the parent's space.
    engine::Camera* main = engine::Camera::Main();
    if (!main) {
        return screen;
    }
    const engine::Vector3 world = main->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const engine::Vector3 local = parent.InverseTransformPoint({world.x, world.y, 0.0f});
    return {local.x, local.y};
}

engine::Vector2 LocalToScreen(const engine::Transform& transform) {
    const engine::Camera* camera = nullptr;
    if (!CanvasCamera(transform, camera)) {
        camera = engine::Camera::Main();
    }
    return engine::RectTransformUtility::WorldToScreenPoint(camera, transform.Position());
}

} // namespace Pemlo::AnimalJournal::CarouselMath
