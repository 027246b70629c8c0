#pragma once

#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

// Turns the frame's touches into pointer and drag events for the objects under them. One
// instance lives in the UI module; the raycast is given so that it can be tested alone.
class PointerProcessor {
public:
    using Raycast = std::function<RaycastResult(Vector2 screenPoint)>;

    struct Options {
        int dragThreshold = 10;
        // Position of a hovering mouse (no touch down), if any.
        std::optional<Vector2> hover;
    };

    void Process(const std::vector<Touch>& touches, const Options& options, const Raycast& cast);
    // Ends every press and drag (with up and end-drag events) and leaves hovered objects.
    void ReleaseAll();
    const PointerEventData* Find(int pointerId) const;
    const std::map<int, PointerEventData>& Pointers() const { return m_pointers; }

private:
    void Track(PointerEventData& data, Vector2 position, bool fresh, const Raycast& cast);
    void Press(PointerEventData& data);
    void Drag(PointerEventData& data, int threshold);
    void Release(PointerEventData& data, bool canceled);
    void UpdateHover(PointerEventData& data, GameObject* target);

    std::map<int, PointerEventData> m_pointers;
    // Pointers released last frame stay readable until the next pass.
    std::vector<int> m_ended;
};

} // namespace engine
