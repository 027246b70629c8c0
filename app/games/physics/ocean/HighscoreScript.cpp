/*
 * Fills the two score texts shortly after each enabling and blanks them on disabling. The wording
 * set in the texts is saved once at creation and put before the number each time, so blanking
 * loses nothing.
 */
#include "app/games/physics/ocean/HighscoreScript.h"

#include "app/core/save/SaveData_v01.h"
#include "app/games/physics/ocean/OceanCleanupGameManager.h"
#include "app/games/physics/ocean/ScoreScript.h"

#include <fmt/format.h>

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(HighscoreScript)

// The labels are taken at creation rather than before the first frame: the first showing then
// never reads a text that is still empty.
void HighscoreScript::OnCreated() {
    Component::OnCreated();
    if (m_scoreText) {
        m_writtenTextScore = m_scoreText->GetText();
    }
    if (m_highscoreText) {
        m_writtenTextHighscore = m_highscoreText->GetText();
    }
}

void HighscoreScript::OnEnabled() {
    Component::OnEnabled();
    m_oc_GameManager = engine::Ref<OceanCleanupGameManager>(OceanCleanupGameManager::Find());
    StartRoutine(ShowCO());
}

void HighscoreScript::OnDisabled() {
    Component::OnDisabled();
    if (m_scoreText) {
        m_scoreText->SetText("");
    }
    if (m_highscoreText) {
        m_highscoreText->SetText("");
    }
}

engine::Routine HighscoreScript::ShowCO() {
    co_await engine::WaitSeconds(0.01);
    // The order matters: DisplayHighScore prints the same score field after LoadExistingHighscore
    // has run, so the round's own score must be shown and compared first.
    DisplayScore();
    DisplayHighScore();
}

void HighscoreScript::DisplayScore() {
    if (!m_scoreScript || !m_oc_GameManager) {
        return;
    }
    const int score = m_scoreScript->score;
    if (m_scoreText) {
        m_scoreText->SetText(fmt::format("{} {}", m_writtenTextScore, score));
    }
    const int level = m_oc_GameManager->difficultyLevel;
    // Only a strictly better score is saved: against a stored 40, a 55 is kept and another 40 is
    // not. It happens before the best score is loaded for display, so a new record appears at
    // once.
    if (OceanCleanupGameManager::StoredHighscore(level) < score) {
        m_oc_GameManager->SaveHighscore(level);
    }
}

void HighscoreScript::DisplayHighScore() {
    if (!m_scoreScript || !m_oc_GameManager) {
        return;
    }
    m_oc_GameManager->LoadExistingHighscore(m_oc_GameManager->difficultyLevel);
    if (m_highscoreText) {
        m_highscoreText->SetText(
            fmt::format("{} {}", m_writtenTextHighscore, m_scoreScript->score));
    }
}

} // namespace Pemlo::OceanCleanup
