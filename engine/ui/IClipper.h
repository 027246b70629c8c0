#pragma once

namespace engine {

// A component whose object's rectangle clips the drawing and the raycasts of its descendants
// (masks, and the viewports of scroll views).
class IClipper {
public:
    virtual ~IClipper() = default;
    virtual bool ClipsChildren() const = 0;
};

} // namespace engine
