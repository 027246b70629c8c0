#pragma once

#include "engine/math/Vector2.h"

namespace Pemlo {

// A piece the child can drag and use (planting, clean-up, the maze).
class IInteractable {
public:
    virtual ~IInteractable() = default;

    // Where the piece goes back to when a drag ends without use.
    virtual engine::Vector2 startingPos() const = 0;
    virtual void setStartingPos(const engine::Vector2& position) = 0;
    // A drag may start only on a piece that can be selected.
    virtual bool canSelect() const = 0;
    virtual void setCanSelect(bool canSelect) = 0;
    virtual void PerformAction() = 0;
};

} // namespace Pemlo
