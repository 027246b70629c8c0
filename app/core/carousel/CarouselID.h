#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "engine/core/Component.h"

namespace Pemlo {

// Names the catalogue entry a carousel panel stands for.
class CarouselID : public engine::Component {
    ENGINE_OBJECT(CarouselID, engine::Component, "Pemlo::CarouselID")
public:
    CarouselID() = default;
    EMiniGame miniGame() const { return m_miniGame; }

private:
    EMiniGame m_miniGame = EMiniGame::NONE;
    ENGINE_FIELDS(m_miniGame)
};

} // namespace Pemlo
