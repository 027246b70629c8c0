#pragma once

#include "app/games/physics/ocean/ScoreScript.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Pemlo::OceanCleanup {

class OceanCleanupGameManager;

// The end screen: the round's score and the difficulty's best score, the best one kept in the
// save record when the round beat it.
class HighscoreScript : public engine::Component {
    ENGINE_OBJECT(HighscoreScript, engine::Component, "Pemlo::OceanCleanup::HighscoreScript")
public:
    HighscoreScript() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void DisplayScore();
    void DisplayHighScore();

private:
    engine::Routine ShowCO();

    engine::Ref<ScoreScript> m_scoreScript;
    engine::Ref<engine::Text> m_scoreText;
    engine::Ref<engine::Text> m_highscoreText;

    // Runtime state: the two texts' labels.
    std::string m_writtenTextScore;
    std::string m_writtenTextHighscore;
    engine::Ref<OceanCleanupGameManager> m_oc_GameManager;

    ENGINE_FIELDS(m_scoreScript, m_scoreText, m_highscoreText)
};

} // namespace Pemlo::OceanCleanup
