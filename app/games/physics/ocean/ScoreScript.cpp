/*
 * Keeps a count and redraws it behind a label taken from the text at creation. Enabling starts
 * again from 0; disabling blanks the text.
 */
#include "app/games/physics/ocean/ScoreScript.h"

#include <fmt/format.h>

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(ScoreScript)

void ScoreScript::OnCreated() {
    Component::OnCreated();
    s_instance = engine::Ref<ScoreScript>(this);
    scoreText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (scoreText) {
        // Must be read before Show first writes: label "Score" and count 3 give "Score 3".
        m_writtenText = scoreText->GetText();
    }
}

void ScoreScript::OnEnabled() {
    Component::OnEnabled();
    score = 0;
    Show();
}

void ScoreScript::OnDisabled() {
    Component::OnDisabled();
    if (scoreText) {
        scoreText->SetText("");
    }
}

void ScoreScript::AddScore(int value) {
    score += value;
    Show();
}

void ScoreScript::Show() {
    if (scoreText) {
        scoreText->SetText(fmt::format("{} {}", m_writtenText, score));
    }
}

} // namespace Pemlo::OceanCleanup
