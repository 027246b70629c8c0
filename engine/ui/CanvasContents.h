#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class RectTransform;

// A rectangle that clips what lies below it, linked to the clip above it.
struct CanvasClip {
    int parent = -1;
    const RectTransform* rect = nullptr;
};

// One graphic of a canvas tree as the canvas draws it.
struct CanvasEntry {
    Graphic* graphic = nullptr;
    // The nearest canvas (whose raycaster hits it) and the canvas whose order it draws with.
    const Canvas* canvas = nullptr;
    const Canvas* sortingCanvas = nullptr;
    // Draw position within the root canvas: higher is on top.
    int depth = 0;
    int clip = -1;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // False for a mask's hidden graphic, which still clips and takes raycasts.
    bool visible = true;
};

// The graphics below a root canvas in draw order, with the canvas groups and clips that apply
// to them. Built on demand and used within one call: it holds plain pointers.
class CanvasContents {
public:
    void Collect(const Canvas& root);

    const std::vector<CanvasEntry>& Entries() const { return m_entries; }
    const std::vector<CanvasClip>& Clips() const { return m_clips; }
    // Whether the screen point lies inside every rectangle of the clip chain.
    bool PassesClip(int clip, Vector2 screenPoint, const Camera* camera) const;
    // The screen box common to the chain (nullopt without a clip).
    std::optional<Rect> ClipBounds(int clip, const Camera* camera) const;

private:
    struct State {
        const Canvas* canvas = nullptr;
        const Canvas* sortingCanvas = nullptr;
        int clip = -1;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    void Visit(const GameObject& object, State state, int level);

    std::vector<CanvasEntry> m_entries;
    std::vector<CanvasClip> m_clips;
};

} // namespace engine
