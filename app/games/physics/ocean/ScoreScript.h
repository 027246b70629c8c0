#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Pemlo::OceanCleanup {

// The round's score counter: label, a blank, the count. Reset each time it is shown.
class ScoreScript : public engine::Component {
    ENGINE_OBJECT(ScoreScript, engine::Component, "Pemlo::OceanCleanup::ScoreScript")
public:
    ScoreScript() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void AddScore(int value);
    void Show();

    // The last created counter; empty once it is gone.
    static ScoreScript* Instance() { return s_instance.Get(); }

    int score = 0;

private:
    engine::Ref<engine::Text> scoreText;
    // Runtime state: the text's content at creation, the label in front of the count.
    std::string m_writtenText;

    static inline engine::Ref<ScoreScript> s_instance;

    ENGINE_FIELDS(score)
};

} // namespace Pemlo::OceanCleanup
