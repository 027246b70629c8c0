#pragma once

#include "app/core/kit/ASpawnable.h"
#include "engine/core/Template.h"

#include <memory>

namespace Pemlo::MatchingOutline {

// An animal's outline on the board; the sticker of the same index fills it.
class SlotScript : public ASpawnable {
    ENGINE_OBJECT(SlotScript, ASpawnable, "Pemlo::MatchingOutline::SlotScript")
public:
    SlotScript() = default;

    bool isStickerPlaced() const { return m_isStickerPlaced; }
    // Stores the flag, tells the manager and bursts sparkles over the outline.
    void SetStickerPlaced(bool placed);

private:
    std::shared_ptr<engine::Template> m_sparkleParticlesPrefab;

    // Runtime state.
    bool m_isStickerPlaced = false;

    ENGINE_FIELDS(m_sparkleParticlesPrefab)
};

} // namespace Pemlo::MatchingOutline
