#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

#include <vector>

namespace Pemlo::AnimalJournal::CarouselMath {

// The slot order of a fresh layout: page 0 in the middle slot n/2, page 1 to its right, and so
// on, wrapping.
std::vector<int> InitialOrder(int n);
// Slot 0 takes the last slot's page (a shift to the previous page).
void RotateRight(std::vector<int>& order);
// The last slot takes slot 0's page (a shift to the next page).
void RotateLeft(std::vector<int>& order);
// The slot holding `page`, or -1.
int SlotOf(const std::vector<int>& order, int page);
// The page in slot n/2 + offset, wrapped once; -1 without pages.
int PageInSlot(const std::vector<int>& order, int slot);

// Line slot i: x = start + i * pitch + displacement, on the offset's height.
engine::Vector3 LineTarget(float startPosX, int slot, float pitch, float displacement,
                           engine::Vector2 offset, float z);
// A point on the ring around the centre at `degrees` (0 is left of the centre, 90 above it).
engine::Vector3 RingTarget(engine::Vector2 centre, engine::Vector2 offset, float radius,
                           float degrees, float z);
// Spherical interpolation about `centre`: direction and distance from it are blended, so a page
// travels along the ring instead of cutting across it. t is clamped to 0..1.
engine::Vector3 SlerpAbout(engine::Vector3 centre, engine::Vector3 from, engine::Vector3 to,
                           float t);

// The first page's size in its parent's units: a UI page's rectangle times its scale, another
// object's scale.
engine::Vector2 PageSize(const engine::Transform& page);

// The camera through which the UI element's canvas meets the screen (null for a canvas whose
// world is the screen), and whether the element is on a canvas at all.
bool CanvasCamera(const engine::Transform& element, const engine::Camera*& camera);
// A point on screen in the local space of `rect` (a UI element or a plain object), through its
// canvas or, off a canvas, the main camera.
engine::Vector2 ScreenToLocal(const engine::Transform& parent, engine::Vector2 screen);
// Where a transform's origin is on screen.
engine::Vector2 LocalToScreen(const engine::Transform& transform);

} // namespace Pemlo::AnimalJournal::CarouselMath
