/*
 * Runs one card's life: Init() deals it face up, the flip routines turn it over, and
 * CardsMatched() starts its matched animation. Both flips go through TurnCO(), which sets the
 * rotation and then lets ShowFaceForRotation() choose the visible side. The select flag drops as
 * soon as a card is picked and returns only when it lies face down again, so a card in play cannot
 * be picked twice.
 */
#include "app/games/puzzles/memory/MemoryCardsScript.h"

#include "app/games/puzzles/memory/MemoryGameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::MemoryGame {

ENGINE_REGISTER(MemoryCardsScript)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

// The result counts from 1, so it is also the 0-based position of the character after the match,
// which CardTerm() uses as a start.
int MemoryCardsScript::GetIndex(std::string_view text, char target, int targetIndex) {
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == target && ++seen == targetIndex) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

std::string MemoryCardsScript::CardTerm(const std::string& FileName) {
    const int first = GetIndex(FileName, '_', 1);
    const int second = GetIndex(FileName, '_', 2);
    if (first < 0 || second < 0) {
        engine::Log::WarningF("[Memory] card picture '{}' is not named x_Name_y; its caption term "
                              "uses the whole name",
                              FileName);
        return "Memory/Card/" + FileName;
    }
    // For "x_Name_y" the underscores give 2 and 7, so 7 - 2 - 1 = 4 characters are taken from
    // position 2: "Name".
    return "Memory/Card/" + FileName.substr(static_cast<std::size_t>(first),
                                            static_cast<std::size_t>(second - first - 1));
}

void MemoryCardsScript::Init(int index, const std::string& FileName,
                             const engine::Vector3& localScale) {
    m_canSelect = true;
    GetTransform().SetLocalEulerAngles(m_facingFrontRotation);
    cardIndex = index;
    GetTransform().SetLocalScale(localScale);
    // Kept even without a caption object, so Term() still answers.
    m_term = CardTerm(FileName);
    if (m_localization) {
        m_localization->SetTerm(m_term);
    }
    SetFaces(true);
}

void MemoryCardsScript::SetPicture(std::shared_ptr<engine::Sprite> picture) {
    if (m_pictureRenderer) {
        m_pictureRenderer->SetSprite(std::move(picture));
    }
}

engine::Animator* MemoryCardsScript::m_cardAnimator() {
    // Looked up on first use and kept; while none is found, each call looks again.
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void MemoryCardsScript::SetFaces(bool front) {
    if (m_cardBackGO) {
        m_cardBackGO->SetActive(!front);
    }
    if (m_cardFrontGO) {
        m_cardFrontGO->SetActive(front);
    }
}

bool MemoryCardsScript::IsFrontShown() const {
    return m_cardFrontGO && m_cardFrontGO->ActiveSelf();
}

void MemoryCardsScript::ShowFaceForRotation() {
    // The angle between two rotations runs from 0 to 180 degrees and has no sign, so either
    // turning direction gives the same answer. At exactly 90 the back still shows.
    const float turned = engine::Quaternion::Angle(GetTransform().Rotation(),
                                                   engine::Quaternion::Euler(m_facingBackRotation));
    SetFaces(turned > 90.0f);
}

void MemoryCardsScript::SetFlipping(bool flipping) {
    m_flipping = flipping;
    // Edge-on, the card's box has no width; it takes no touch while it turns anyway.
    if (auto* collider = GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(!flipping);
    }
}

void MemoryCardsScript::OnCardSelected() {
    // Dropped before the flip begins, so a click during the turn is already refused.
    m_canSelect = false;
    StartRoutine(FlipCardUpCO());
}

void MemoryCardsScript::OnCardDeselected(bool flipAll) {
    StartRoutine(FlipCardDownCO(flipAll));
}

void MemoryCardsScript::CardsMatched() {
    if (engine::Animator* animator = m_cardAnimator()) {
        // The select flag stays false, so a found card cannot be picked again.
        animator->SetBool("Matched", true);
    }
}

void MemoryCardsScript::SpawnStarsMatchedParticles() {
    MemoryGameManager* manager = MemoryGameManager::GetInstance();
    if (!manager || !manager->starsOnMatchPrefab() || !manager->starsOnMatchPrefab()->Root()) {
        return;
    }
    engine::Instantiate(*manager->starsOnMatchPrefab()->Root(), &GetTransform(),
                        GetTransform().Position(), GetTransform().LocalRotation());
}

engine::Routine MemoryCardsScript::FlipCardUpCO() {
    AudioHandler::GetInstance().Play(EAudioClip::MEMORY_CARD_OPEN);
    co_await TurnCO(engine::Quaternion::Euler(m_facingBackRotation),
                    engine::Quaternion::Euler(m_facingFrontRotation));
}

engine::Routine MemoryCardsScript::FlipCardDownCO(bool flipAll) {
    // With `flipAll` the card turns silently, so a whole set closing together does not play the
    // sound once per card.
    if (!flipAll) {
        AudioHandler::GetInstance().Play(EAudioClip::MEMORY_CARD_CLOSE);
    }
    co_await TurnCO(GetTransform().Rotation(), engine::Quaternion::Identity());
    // Only after the full turn may the card be picked again.
    m_canSelect = true;
}

// A duration of zero skips the loop, and with it the division, and puts the card straight at
// `target`.
engine::Routine MemoryCardsScript::TurnCO(engine::Quaternion start, engine::Quaternion target) {
    SetFlipping(true);
    float time = 0.0f;
    while (time < m_cardsFlipDuration) {
        // With a duration of 0.8 s, 0.4 s gives the fraction 0.5, half of the turn.
        GetTransform().SetRotation(
            engine::Quaternion::Lerp(start, target, time / m_cardsFlipDuration));
        time += engine::Time::DeltaTime();
        ShowFaceForRotation();
        co_await engine::NextFrame();
    }
    // The last step in the loop stays short of the full fraction, so the end rotation is set
    // exactly here, and the face is chosen once more to match it.
    GetTransform().SetRotation(target);
    ShowFaceForRotation();
    SetFlipping(false);
}

} // namespace Pemlo::MemoryGame
