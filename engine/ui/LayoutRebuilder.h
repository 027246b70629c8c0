#pragma once

namespace engine {

class GameObject;
class RectTransform;

// Runs the layout steps of every layout element and controller below an object (see
// LayoutGroup); the UI module does it for every root canvas each frame.
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
    // Lays out the tree of `rect` now (after code added children and wants their places).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

} // namespace engine
