#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/EAudioClip.h"

#include <memory>
#include <vector>

namespace Pemlo::PairingGame {

// One animal, food or habitat of the play field. It sits on the child of its pair template's
// root, and the root (its parent) is what moves when it travels. It owns the line drawn from it
// (its line renderer, the dots as its children) and the notes the line plays.
class PairingObjectScript : public engine::Component {
    ENGINE_OBJECT(PairingObjectScript, engine::Component, "Pemlo::PairingGame::PairingObjectScript")
public:
    // A note sounds at every fourth line point.
    static constexpr int POINT_INTERVALS = 4;

    PairingObjectScript() = default;

    void Init(int index, bool leftSide);
    void ClickObject();
    void SetIsClicked(bool clicked);
    void SetIsMatched(bool matched, engine::Transform* destination);
    void SetIsRetracting(bool retracting) { m_isRetracting = retracting; }
    void SetMovingPathPoints(const std::vector<engine::Vector3>& points);
    void SetMusicalNotesList(Kavri::AudioManager::EAudioClip note);
    void PlayMusicalNote(int pointsCount, const engine::Vector3& position);
    void PlayMusicalNoteRetract(const engine::Vector3& position);
    void CheckPointForRetract(const engine::Vector3& position) { PlayMusicalNoteRetract(position); }
    void PlayNotesWhileMoving(int pointsCount, const engine::Vector3& pointPos,
                              const engine::Vector3& nextPointPos);
    bool IsLineStartingFromLeft() const;
    void MoveAlongLine();
    void SpawnSilhouette();
    void SpawnStarParticles(engine::Transform& parent);

    engine::LineRenderer* lineRenderer();
    engine::SpriteRenderer* spriteRenderer();

    int index = 0;
    bool isClicked() const { return m_isClicked; }
    bool isMatched() const { return m_isMatched; }
    bool isRetracting() const { return m_isRetracting; }
    bool onLeftSide() const { return m_onLeftSide; }
    void setIsMatched(bool matched) { m_isMatched = matched; }
    engine::Ref<engine::Transform> m_destinationTransform;

    // Read by tests and the manager.
    const std::vector<engine::Vector3>& linePoints() const { return m_linePointsList; }
    const std::vector<engine::Vector3>& notePoints() const { return m_musicalNotePointsList; }
    const std::vector<Kavri::AudioManager::EAudioClip>& musicalNotes() const {
        return m_musicalNotesList;
    }
    int currentNoteIndex() const { return m_currentNoteIndex; }
    bool isTravelling() const { return m_travelling; }

private:
    engine::Routine MoveAlongLineCO();
    // Step i of the travel: a point of the line, the partner at the last step.
    engine::Vector3 TravelTarget(int i, int last) const;
    static void PlaceMover(engine::Transform& moved, const engine::Vector3& from,
                           const engine::Vector3& to, float share);
    // Plays note [m_currentNoteIndex] and floats a note symbol up from `position`.
    void SoundNote(const engine::Vector3& position);
    void SetWiggle(bool wiggle);

    // Settings.
    engine::Ref<engine::Animator> m_animator;
    bool m_canFlipSprite = false;
    std::shared_ptr<engine::Template> m_silhouettePrefab;
    std::shared_ptr<engine::Template> m_musicalNotePrefab;

    // Runtime state.
    engine::Ref<engine::LineRenderer> m_lineRenderer;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    bool m_isClicked = false;
    bool m_isMatched = false;
    bool m_isRetracting = false;
    bool m_onLeftSide = false;
    bool m_travelling = false;
    std::vector<engine::Vector3> m_linePointsList;
    std::vector<engine::Vector3> m_musicalNotePointsList;
    std::vector<Kavri::AudioManager::EAudioClip> m_musicalNotesList;
    engine::Ref<engine::Transform> m_parentTransform;
    int m_currentNoteIndex = 0;
    // The travel's current segment.
    int m_travelStep = 0;
    float m_segmentTime = 0.0f;
    engine::Vector3 m_segmentStart;
    engine::Vector3 m_segmentTarget;

    ENGINE_FIELDS(m_animator, m_canFlipSprite, m_silhouettePrefab, m_musicalNotePrefab)
};

} // namespace Pemlo::PairingGame
