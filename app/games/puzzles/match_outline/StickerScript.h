#pragma once

#include "app/core/kit/ASpawnable.h"
#include "engine/math/Vector2.h"

namespace Pemlo::MatchingOutline {

// A sticker of the tray. It shrinks to the tray scale when dealt and remembers where it lies, so
// a wrong drop sends it back there.
class StickerScript : public ASpawnable {
    ENGINE_OBJECT(StickerScript, ASpawnable, "Pemlo::MatchingOutline::StickerScript")
public:
    StickerScript() = default;

    void OnStarted() override;
    void Init(engine::Collider2D*& collider) override;

    bool canDrag() const { return m_canDrag; }
    void SetCanDrag(bool canDrag) { m_canDrag = canDrag; }

    // Its position before its first frame.
    engine::Vector2 startingPos;

private:
    bool m_canDrag = true;
};

} // namespace Pemlo::MatchingOutline
