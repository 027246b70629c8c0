#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Pemlo::OceanCleanup {

class TrashObjectPool;

// A zone under the submarine's reach: trash that sinks into it goes back to the pool unscored.
class TrashCleaner : public engine::Component {
    ENGINE_OBJECT(TrashCleaner, engine::Component, "Pemlo::OceanCleanup::TrashCleaner")
public:
    TrashCleaner() = default;

    void OnStarted() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<TrashObjectPool> m_objPool;
};

} // namespace Pemlo::OceanCleanup
