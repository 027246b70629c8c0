/*
 * Runs one object of a pair: its click state, the notes played as its line is drawn or pulled
 * back, and its travel to the partner. Drawing and retracting share a note index and a stack of
 * note positions. Once matched, the object needs its destination and path points before
 * MoveAlongLine, which leaves a silhouette behind and starts a routine that moves the parent along
 * the points. That routine ends by emptying the path and sending the event that reports the
 * arrival.
 */
#include "app/games/puzzles/matchup/PairingObjectScript.h"

#include "app/games/puzzles/matchup/EventPairingReachedRightSide.h"
#include "app/games/puzzles/matchup/PairingGameClickManager.h"
#include "app/games/puzzles/matchup/PairingGameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::PairingGame {

ENGINE_REGISTER(PairingObjectScript)

namespace {

// The game's singletons, or null outside the game's scene (a template tried alone).
template <typename T>
T* Find() {
    auto found = engine::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

float SquaredDistance2D(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// Looked up on first use and kept; while there is none, it returns null and looks again on the
// next call.
engine::LineRenderer* PairingObjectScript::lineRenderer() {
    if (!m_lineRenderer) {
        m_lineRenderer = engine::Ref(GetGameObject().GetComponent<engine::LineRenderer>());
    }
    return m_lineRenderer.Get();
}

engine::SpriteRenderer* PairingObjectScript::spriteRenderer() {
    if (!m_spriteRenderer) {
        // The picture may sit on a child, so the animator's pop and wiggle leave the dots of
        // the line (children of this object) where they were drawn.
        m_spriteRenderer =
            engine::Ref(GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    }
    return m_spriteRenderer.Get();
}

// Call it once the object sits under its root, because the parent stored here is what the travel
// moves. Right-side objects keep the flip and sorting order of their template.
void PairingObjectScript::Init(int pairIndex, bool leftSide) {
    index = pairIndex;
    m_parentTransform = engine::Ref(GetTransform().Parent());
    m_onLeftSide = leftSide;
    if (leftSide) {
        if (auto* sprite = spriteRenderer()) {
            if (m_canFlipSprite) {
                sprite->SetFlipX(true);
            }
            sprite->SetSortingOrder(9);
        }
    }
}

void PairingObjectScript::ClickObject() {
    if (m_animator) {
        m_animator->SetTrigger("Clicked");
    }
    SetIsClicked(true);
}

// Setting true only stores the flag; setting false also removes the drawn line's dots.
void PairingObjectScript::SetIsClicked(bool clicked) {
    m_isClicked = clicked;
    if (clicked) {
        return;
    }
    engine::Transform& own = GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        engine::GameObject& child = own.GetChild(i)->GetGameObject();
        // The picture is part of the object; only the dots of a line go.
        if (child.GetComponent<engine::SpriteRenderer>() != spriteRenderer()) {
            engine::Destroy(&child);
        }
    }
}

// With a null destination the travel ends on the line's own last point instead of on a partner.
void PairingObjectScript::SetIsMatched(bool matched, engine::Transform* destination) {
    m_isMatched = matched;
    m_destinationTransform = engine::Ref(destination);
}

// Appends, so the points of several calls form one path in call order; the end of the travel
// empties it.
void PairingObjectScript::SetMovingPathPoints(const std::vector<engine::Vector3>& points) {
    m_linePointsList.insert(m_linePointsList.end(), points.begin(), points.end());
}

void PairingObjectScript::SetMusicalNotesList(Kavri::AudioManager::EAudioClip note) {
    m_musicalNotesList.push_back(note);
}

// Any index outside the list starts again at 0, so callers may simply count up: with 5 notes,
// index 5 plays note 0. The index is not advanced here.
void PairingObjectScript::SoundNote(const engine::Vector3& position) {
    if (m_musicalNotesList.empty()) {
        return; // a pair without an instrument stays silent
    }
    if (m_currentNoteIndex < 0 ||
        m_currentNoteIndex >= static_cast<int>(m_musicalNotesList.size())) {
        m_currentNoteIndex = 0;
    }
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        m_musicalNotesList[static_cast<std::size_t>(m_currentNoteIndex)]);
    if (m_musicalNotePrefab && m_musicalNotePrefab->Root()) {
        engine::Instantiate(*m_musicalNotePrefab->Root(), nullptr, position,
                            engine::Quaternion::Identity());
    }
}

// Sounds at counts 4, 8, 12 and so on, never at 0 or while retracting. Each position is stacked
// for the way back, and the index is left on the note to play next.
void PairingObjectScript::PlayMusicalNote(int pointsCount, const engine::Vector3& position) {
    if (pointsCount <= 0 || pointsCount % POINT_INTERVALS != 0 || m_isRetracting ||
        m_musicalNotesList.empty()) {
        return;
    }
    SoundNote(position);
    m_musicalNotePointsList.push_back(position);
    ++m_currentNoteIndex;
}

// Undoes PlayMusicalNote one note at a time, once the line's end is within 1.5 units of the last
// stacked position. After notes 0, 1 and 2 the index is 3, so retracting plays 2, 1, 0. Below 0 it
// wraps to the last note, matching the wrap made on the way out.
void PairingObjectScript::PlayMusicalNoteRetract(const engine::Vector3& position) {
    if (m_musicalNotePointsList.empty() || m_musicalNotesList.empty()) {
        return;
    }
    if (SquaredDistance2D(m_musicalNotePointsList.back(), position) > 1.5f * 1.5f) {
        return;
    }
    m_currentNoteIndex -= 1;
    if (m_currentNoteIndex < 0) {
        m_currentNoteIndex = static_cast<int>(m_musicalNotesList.size()) - 1;
    }
    m_musicalNotePointsList.pop_back();
    SoundNote(position);
}

// The count is here the index of the line point reached. On a line of 10 points, a forward travel
// sounds at points 4 and 8, a backward one at 8 and 4.
void PairingObjectScript::PlayNotesWhileMoving(int pointsCount, const engine::Vector3& pointPos,
                                               const engine::Vector3& nextPointPos) {
    (void)nextPointPos;
    if (pointsCount % POINT_INTERVALS != 0 || m_musicalNotesList.empty()) {
        return;
    }
    SoundNote(pointPos);
    ++m_currentNoteIndex;
}

// Tests whether the first point lies within 2.5 units of this object, whichever side it is on. Ask
// before the travel moves the object, or the distance no longer tells where the line began.
bool PairingObjectScript::IsLineStartingFromLeft() const {
    if (m_linePointsList.empty()) {
        return true;
    }
    return SquaredDistance2D(m_linePointsList.front(), GetTransform().Position()) <= 2.5f * 2.5f;
}

// The silhouette comes first, so it takes the place the object has before the travel moves it.
void PairingObjectScript::MoveAlongLine() {
    m_currentNoteIndex = 0;
    SpawnSilhouette();
    StartRoutine(MoveAlongLineCO());
}

void PairingObjectScript::SpawnSilhouette() {
    if (!m_silhouettePrefab || !m_silhouettePrefab->Root()) {
        return;
    }
    engine::GameObject* silhouette =
        engine::Instantiate(*m_silhouettePrefab->Root(), nullptr, GetTransform().Position(),
                            engine::Quaternion::Identity());
    if (!silhouette) {
        return;
    }
    silhouette->GetTransform().SetLocalScale(GetTransform().LocalScale());
    // Listed with the manager so that it counts among the round's objects; outside the game's
    // scene it is left unlisted.
    if (auto* manager = Find<PairingGameManager>()) {
        manager->AddObjectToList(silhouette);
    }
}

void PairingObjectScript::SpawnStarParticles(engine::Transform& parent) {
    auto* manager = Find<PairingGameManager>();
    if (!manager || !manager->starsParticlesPrefab() || !manager->starsParticlesPrefab()->Root()) {
        return;
    }
    engine::GameObject* stars =
        engine::Instantiate(*manager->starsParticlesPrefab()->Root(), &parent, parent.Position(),
                            engine::Quaternion::Identity());
    if (stars) {
        // Scales relative to the template's own size, to 70 percent of it.
        stars->GetTransform().SetLocalScale(stars->GetTransform().LocalScale() * 0.7f);
    }
}

void PairingObjectScript::SetWiggle(bool wiggle) {
    if (m_animator) {
        m_animator->SetBool("Wiggle", wiggle);
    }
}

// The last step aims at the partner itself, since the line may end a little beside it. For the
// other steps i must be a valid index into the line's points.
engine::Vector3 PairingObjectScript::TravelTarget(int i, int last) const {
    if (i == last && m_destinationTransform) {
        return m_destinationTransform->Position();
    }
    return m_linePointsList[static_cast<std::size_t>(i)];
}

// From x 2 to x 6, a share of 0.25 gives x 3; a share above 1 stops at the target.
void PairingObjectScript::PlaceMover(engine::Transform& moved, const engine::Vector3& from,
                                     const engine::Vector3& to, float share) {
    // Blends in x and y; the mover keeps its own depth, so a target at another depth is still
    // reached.
    const float s = std::clamp(share, 0.0f, 1.0f);
    moved.SetPosition(
        engine::Vector3(from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s, from.z));
}

engine::Routine PairingObjectScript::MoveAlongLineCO() {
    m_currentNoteIndex = 0;
    m_travelling = true;
    SetWiggle(true);
    // A longest line of 40 points gives 40 / 20 * 2.5 = 5 seconds. Without a click manager the
    // total is 0, and the whole path is covered without a wait.
    auto* clicks = Find<PairingGameClickManager>();
    // In seconds: every left object takes about this long, so they arrive together.
    const float total =
        static_cast<float>(clicks ? clicks->highestLinePointsCount : 0) / 20.0f * 2.5f;
    const int n = static_cast<int>(m_linePointsList.size());
    // The root moves and carries this object with it; an object without a parent moves itself. The
    // reference is tested again after each wait because the root may be destroyed in between,
    // which ends the routine with no arrival event.
    const engine::Ref<engine::Transform> moved(m_parentTransform ? m_parentTransform.Get()
                                                                 : &GetTransform());
    if (n >= 2) {
        // Forward (the line began here) from point 1 to the partner at n - 1; backward from
        // point n - 1 to the partner at 1.
        const bool forward = IsLineStartingFromLeft();
        // Going forward, 21 points and a total of 2.5 seconds make 20 segments of 0.125 seconds.
        // With 2 points, first and last are both 1, so a single step leads to the partner.
        const float d = total / static_cast<float>(forward ? n - 1 : n);
        const int first = forward ? 1 : n - 1;
        const int last = forward ? n - 1 : 1;
        const int step = forward ? 1 : -1;
        // The segment's ends are members: values kept in the routine across its waits came back
        // changed from Clang's coroutine frames.
        for (m_travelStep = first;; m_travelStep += step) {
            m_segmentTarget = TravelTarget(m_travelStep, last);
            if (!moved) {
                co_return;
            }
            // Each segment starts from where the mover really is. The limit below is squared, so
            // it means 0.00001 units, and a point repeated in the line passes without a wait.
            m_segmentStart = moved->Position();
            m_segmentTime = 0.0f;
            // Ends on arrival, or once the segment's time is up, whichever comes first.
            while (SquaredDistance2D(moved->Position(), m_segmentTarget) >= 1e-10f &&
                   m_segmentTime < d) {
                // Time left over at a segment's end is not carried into the next one, so a segment
                // that waits at all takes at least a full frame, however short its share of the
                // total.
                m_segmentTime += engine::Time::DeltaTime();
                PlaceMover(*moved, m_segmentStart, m_segmentTarget,
                           d > 0.0f ? m_segmentTime / d : 1.0f);
                co_await engine::NextFrame();
                if (!moved) {
                    co_return;
                }
            }
            // Needed when the segment's time is 0: the loop above is then skipped, and this call
            // alone moves the object.
            PlaceMover(*moved, m_segmentStart, m_segmentTarget, 1.0f);
            // At the last step the next point is the same point again; going one further forward
            // would read past the end of the list.
            const int i = m_travelStep;
            PlayNotesWhileMoving(i, m_segmentTarget, TravelTarget(i == last ? i : i + step, last));
            if (i == last) {
                break;
            }
        }
    } else if (m_destinationTransform && moved) {
        // No line to follow: straight to the partner.
        PlaceMover(*moved, moved->Position(), m_destinationTransform->Position(), 1.0f);
    }

    // SetMovingPathPoints appends, so leftover points would be travelled again with the next line.
    m_linePointsList.clear();
    SetWiggle(false);
    m_travelling = false;
    SpawnStarParticles(GetTransform());
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::SFX_MATCHUP_SHIMMERING);
    // Sent last, when the object is in place, its path is empty and it no longer counts as
    // travelling.
    Kavri::EventManager::AddEvent(EventPairingReachedRightSide{});
}

} // namespace Pemlo::PairingGame
