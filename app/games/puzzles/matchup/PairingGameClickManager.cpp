/*
 * Turns one finger's drag into a line that links two objects with the same index. While m_fingerId
 * is negative, OnFrame waits for a touch on a free object and calls InitLine; after that, moves go
 * to UpdateLine, which extends the line and lets RaycastAtPoint look for a partner. A link clears
 * the drawing state and raises EventPairingGame, while a lift before that goes to
 * StartRetractLine. Roll-backs run as separate routines with their own object, line and material,
 * so a new line can begin before an old one has vanished.
 */
#include "app/games/puzzles/matchup/PairingGameClickManager.h"

#include "app/games/puzzles/matchup/EventPairingGame.h"
#include "app/games/puzzles/matchup/PairingGameManager.h"
#include "app/games/puzzles/matchup/PairingObjectScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"
#include "framework/utils/LineSmoother.h"

#include <algorithm>

namespace Pemlo::PairingGame {

ENGINE_REGISTER(PairingGameClickManager)

namespace {

constexpr float kLineWidth = 0.5f; // world units
constexpr int kRetractStep = 5;    // positions taken off the line each 0.01 s
constexpr float kQueryDistance = 100.0f;

// Returns null when the scene has no manager, which OnFrame treats as a round that cannot be
// played.
PairingGameManager* FindManager() {
    auto found = engine::FindObjectsOfType<PairingGameManager>();
    return found.empty() ? nullptr : found.front();
}

} // namespace

void PairingGameClickManager::OnCreated() {
    if (!m_mainCam) {
        m_mainCam = engine::Camera::Main();
    }
    SceneSingleton::OnCreated();
    // The old rate must be read before it is replaced, since OnDestroyed puts it back.
    m_previousFrameRate = engine::Time::TargetFrameRate();
    engine::Time::SetTargetFrameRate(30);
}

void PairingGameClickManager::OnDestroyed() {
    // The rest of the app keeps its own pace.
    engine::Time::SetTargetFrameRate(m_previousFrameRate);
    SceneSingleton::OnDestroyed();
}

engine::Vector2 PairingGameClickManager::WorldPoint(engine::Vector2 screen) const {
    // Without a camera the screen position is passed on unconverted.
    if (!m_mainCam) {
        return screen;
    }
    const engine::Vector3 world = m_mainCam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

// The direction is zero, so the ray tests the point itself; the mask limits it to the interactable
// layer.
engine::RaycastHit2D PairingGameClickManager::PointQuery(engine::Vector2 point) const {
    return engine::Physics2D::Raycast(
        point, engine::Vector2(0.0f, 0.0f), kQueryDistance,
        engine::LayerMask{static_cast<std::uint32_t>(m_interactableLayer)});
}

void PairingGameClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    const auto touches = engine::Input::Touches();
    auto* manager = FindManager();
    // Checked before the touches, so a line in progress is rolled back even if no finger is down
    // when the round stops.
    if (!manager || !manager->IsRoundPlayable()) {
        // Behind the white cover or between rounds nothing is drawn.
        if (IsDrawing()) {
            StartRetractLine();
        }
        return;
    }
    if (touches.empty()) {
        return;
    }

    if (m_fingerId < 0) {
        // A line starts only from a lone finger's first frame.
        if (touches.size() != 1 || touches[0].phase != engine::TouchPhase::Began) {
            return;
        }
        const engine::Vector2 point = WorldPoint(touches[0].position);
        const engine::RaycastHit2D hit = PointQuery(point);
        if (!hit) {
            return;
        }
        auto* object = hit.collider->GetGameObject().GetComponent<PairingObjectScript>();
        // The clicked flag also covers an object whose line is still rolling back, because
        // RetractLineCO clears it only at the end.
        if (!object || object->isClicked()) {
            return;
        }
        m_selectedPairingObject = object;
        object->ClickObject();
        // Must come before InitLine, which takes the line renderer from the first object in this
        // list.
        m_selectedPairList.emplace_back(object);
        InitLine(point);
        m_fingerId = touches[0].fingerId;
        return;
    }

    // The finger that began the line drives it; other fingers never take it over.
    const auto own = std::find_if(touches.begin(), touches.end(), [this](const engine::Touch& t) {
        return t.fingerId == m_fingerId;
    });
    // The drawing finger is gone while others are still down, so its line is rolled back.
    if (own == touches.end()) {
        StartRetractLine();
        return;
    }
    switch (own->phase) {
    case engine::TouchPhase::Moved: {
        if (!m_selectedPairingObject) {
            return;
        }
        const engine::Vector2 point = WorldPoint(own->position);
        const int n = static_cast<int>(m_fingerPositionsList.size());
        if (n == 0) {
            return;
        }
        const engine::Vector3& last = m_fingerPositionsList.back();
        const float dx = point.x - last.x;
        const float dy = point.y - last.y;
        // Compares squares to avoid a root. With a spacing of 0.5, a move of 0.3 by 0.5 gives 0.34
        // against 0.25 and adds a point; 0.3 by 0.3 gives 0.18 and does not.
        if (dx * dx + dy * dy > m_distanceBetweenPositions * m_distanceBetweenPositions) {
            if (m_maxPointsReached) {
                return;
            }
            UpdateLine(point);
            // UpdateLine may have just linked the pair and cleared the selected object, so it is
            // checked again before the note plays.
            if (m_selectedPairingObject && !m_selectedPairingObject->isMatched() &&
                !m_selectedPairingObject->isRetracting()) {
                m_selectedPairingObject->PlayMusicalNote(
                    static_cast<int>(m_fingerPositionsList.size()), {point.x, point.y, 0.0f});
            }
        }
        // n was read before UpdateLine, so the move that finds the list at its limit can still add
        // a point: a limit of 100 can give 101.
        if (n >= m_maxPointsCount) {
            m_maxPointsReached = true;
        }
        return;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        // A lift (or a cancel, which is a lift without effect) while the line is still being
        // drawn always rolls it back: only reaching the partner keeps a line.
        if (IsDrawing()) {
            m_canRetractLine = true;
            StartRetractLine();
        }
        m_fingerId = -1;
        return;
    default:
        return;
    }
}

// Picks at random among the materials no line holds, or returns -1 when there are none at all.
// With four materials and 0 and 2 taken, the free list is 1, 3.
int PairingGameClickManager::DrawMaterialIndex() const {
    const int count = static_cast<int>(m_lineMaterials.size());
    if (count == 0) {
        return -1;
    }
    std::vector<int> free;
    for (int i = 0; i < count; ++i) {
        if (std::find(m_generatedMatsIndexList.begin(), m_generatedMatsIndexList.end(), i) ==
            m_generatedMatsIndexList.end()) {
            free.push_back(i);
        }
    }
    // With every material taken, two lines share one rather than the draw never ending.
    if (free.empty()) {
        return engine::Random::Range(0, count);
    }
    return free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

// Removes a single entry: a material shared by two lines is listed twice and stays taken until
// both release it. An index of -1 is never listed, so it changes nothing.
void PairingGameClickManager::FreeMaterialIndex(int index) {
    const auto it =
        std::find(m_generatedMatsIndexList.begin(), m_generatedMatsIndexList.end(), index);
    if (it != m_generatedMatsIndexList.end()) {
        m_generatedMatsIndexList.erase(it);
    }
}

void PairingGameClickManager::InitLine(engine::Vector2 point) {
    if (m_selectedPairList.empty() || !m_selectedPairList[0]) {
        return;
    }
    // The flags and the last query belong to the line being drawn: a new line starts clean.
    m_maxPointsReached = false;
    m_canRetractLine = false;
    m_raycastHit = {};
    m_smoothPointsPosList.clear();

    m_currentMaterialIndex = DrawMaterialIndex();
    if (m_currentMaterialIndex >= 0) {
        m_generatedMatsIndexList.push_back(m_currentMaterialIndex);
    }
    PairingObjectScript& start = *m_selectedPairList[0];
    engine::LineRenderer* line = start.lineRenderer();
    if (!line) {
        return;
    }
    m_selectedLineRenderer = line;
    line->SetEnabled(true);
    if (m_currentMaterialIndex >= 0) {
        line->SetMaterial(m_lineMaterials[static_cast<std::size_t>(m_currentMaterialIndex)]);
    }
    line->SetSortingOrder(m_currentOrderInLayer);
    line->SetStartWidth(kLineWidth);
    line->SetEndWidth(kLineWidth);

    const engine::Vector3 at(point.x, point.y, 0.0f);
    m_fingerPositionsList.clear();
    // The line starts as two equal points, so it has an end to extend and OnFrame has a last point
    // to measure from.
    line->SetPositionCount(2);
    m_fingerPositionsList.push_back(at);
    m_fingerPositionsList.push_back(at);
    line->SetPosition(0, at);
    line->SetPosition(1, at);

    if (m_linePointPrefab && m_linePointPrefab->Root()) {
        if (engine::GameObject* dot =
                engine::Instantiate(*m_linePointPrefab->Root(), &line->GetTransform(),
                                    line->GetPosition(0), engine::Quaternion::Identity())) {
            // Dot positions are the control points that SmoothenLine later curves through.
            m_smoothPointsPosList.push_back(dot->GetTransform().Position());
        }
    }
}

void PairingGameClickManager::UpdateLine(engine::Vector2 point) {
    engine::LineRenderer* line = m_selectedLineRenderer.Get();
    if (!line) {
        return;
    }
    const engine::Vector3 at(point.x, point.y, 0.0f);
    m_fingerPositionsList.push_back(at);
    // Counts the renderer's positions, not the finger's: smoothing replaces the former, while
    // m_fingerPositionsList keeps the raw path.
    const int count = line->PositionCount() + 1;
    line->SetPositionCount(count);
    line->SetPosition(count - 1, at);
    // A dot is added only at even counts. From the first 2 positions, one move makes 3 and just
    // extends the line; the next makes 4, adds a dot and, with the one from InitLine, allows
    // smoothing.
    if (count % 2 == 0) {
        if (m_linePointPrefab && m_linePointPrefab->Root()) {
            if (engine::GameObject* dot =
                    engine::Instantiate(*m_linePointPrefab->Root(), &line->GetTransform(), at,
                                        engine::Quaternion::Identity())) {
                m_smoothPointsPosList.push_back(dot->GetTransform().Position());
            }
        }
        if (m_smoothPointsPosList.size() > 1) {
            SmoothenLine();
        }
    }
    // Comes last because a link clears the selected line and the point lists used above.
    RaycastAtPoint(point);
}

void PairingGameClickManager::SmoothenLine() {
    engine::LineRenderer* line = m_selectedLineRenderer.Get();
    if (!line) {
        return;
    }
    const auto smooth = Kavri::LineSmoother::SmoothLine(m_smoothPointsPosList, m_segmentSize);
    line->SetPositionCount(static_cast<int>(smooth.size()));
    line->SetPositions(smooth);
    line->SetStartWidth(kLineWidth);
    line->SetEndWidth(kLineWidth);
}

void PairingGameClickManager::RaycastAtPoint(engine::Vector2 point) {
    m_raycastHit = PointQuery(point);
    if (!m_raycastHit || !m_selectedPairingObject) {
        return;
    }
    auto* hit = m_raycastHit.collider->GetGameObject().GetComponent<PairingObjectScript>();
    // The finger is still over the object it was last matched against, so there is nothing new to
    // test.
    if (!hit || hit == m_selectedPairingObject.Get()) {
        return;
    }
    if (hit->isMatched()) {
        m_canRetractLine = true;
        return;
    }
    m_selectedPairingObject = hit;
    if (hit->isClicked()) {
        m_canRetractLine = true; // its own line is rolling back
        return;
    }
    m_selectedPairList.emplace_back(hit);
    if (m_selectedPairList.size() < 2) {
        return;
    }
    // On a mismatch the candidate is dropped and the start is selected again, so the list is back
    // to one object before the next test.
    if (!CheckIfPairsMatch()) {
        hit->SetIsClicked(false);
        m_selectedPairList.pop_back();
        m_selectedPairingObject = m_selectedPairList[0];
        m_canRetractLine = true;
        return;
    }

    // Linked.
    engine::LineRenderer* line = m_selectedLineRenderer.Get();
    // Ends the line on the partner's own position instead of where the finger touched it.
    if (line && line->PositionCount() > 0) {
        line->SetPosition(line->PositionCount() - 1, hit->GetTransform().Position());
    }
    m_linesPointsCountList.push_back(static_cast<int>(m_fingerPositionsList.size()));
    // Both objects get the right-hand one as their target, whichever side the drag began on. This
    // must happen before the pair list is cleared.
    PairingObjectScript* right = GetRightSideMatch(m_selectedPairList);
    for (auto& object : m_selectedPairList) {
        if (!object) {
            continue;
        }
        object->SetIsMatched(true, right ? &right->GetTransform() : nullptr);
        object->SetMovingPathPoints(m_fingerPositionsList);
    }
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::MATCH_POSITIVE);
    hit->ClickObject();
    m_selectedLineRenderer = nullptr;
    m_smoothPointsPosList.clear();
    m_selectedPairList.clear();
    m_selectedPairingObject = nullptr;
    // The finger may still be down, but a new line needs a touch that has just begun, so it must
    // lift first.
    m_fingerId = -1;
    m_maxPointsReached = false;
    m_canRetractLine = false;
    // Each linked line raises the order, so later lines are drawn over earlier ones.
    ++m_currentOrderInLayer;
    // Raised after the reset, so listeners find no line in progress.
    Kavri::EventManager::AddEvent(EventPairingGame{});
}

bool PairingGameClickManager::CheckIfPairsMatch() const {
    if (m_selectedPairList.size() < 2 || !m_selectedPairList[0] || !m_selectedPairList[1]) {
        return false;
    }
    return m_selectedPairList[0]->index == m_selectedPairList[1]->index;
}

PairingObjectScript* PairingGameClickManager::GetRightSideMatch(
    const std::vector<engine::Ref<PairingObjectScript>>& pair) {
    if (pair.size() < 2 || !pair[0] || !pair[1]) {
        return nullptr;
    }
    // If the drag began on the right, the first object is the right-hand one; otherwise it is the
    // second.
    return pair[0]->onLeftSide() ? pair[1].Get() : pair[0].Get();
}

void PairingGameClickManager::StartRetractLine() {
    if (!m_selectedPairList.empty()) {
        const std::uint64_t id = m_nextRetractionId++;
        // Each roll-back keeps its own object, line and material: the flags of the next line
        // are that line's own.
        m_retractions.push_back({{}, id});
        const engine::RoutineHandle handle = StartRoutine(RetractLineCO(
            id, m_selectedPairList[0], m_selectedLineRenderer, m_currentMaterialIndex));
        // Looked up by id because a short roll-back may already have finished and erased its
        // entry, leaving nothing to update.
        for (auto& running : m_retractions) {
            if (running.id == id) {
                running.handle = handle;
            }
        }
    }
    m_selectedPairList.clear();
    m_selectedPairingObject = nullptr;
    m_selectedLineRenderer = nullptr;
    m_fingerId = -1;
    m_maxPointsReached = false;
    m_canRetractLine = false;
    // The routine now holds the material index and frees it when its line is gone.
    m_currentMaterialIndex = -1;
}

engine::Routine PairingGameClickManager::RetractLineCO(std::uint64_t id,
                                                       engine::Ref<PairingObjectScript> start,
                                                       engine::Ref<engine::LineRenderer> line,
                                                       int materialIndex) {
    m_smoothPointsPosList.clear();
    if (start) {
        start->SetIsRetracting(true);
    }
    // Shortens the line from its end: 23 positions become 18, 13, 8 and 3, and the last few are
    // cleared after the loop.
    while (start && line && line->PositionCount() > kRetractStep) {
        line->SetPositionCount(line->PositionCount() - kRetractStep);
        start->PlayMusicalNoteRetract(line->GetPosition(line->PositionCount() - 1));
        co_await engine::WaitSeconds(0.01f);
    }
    // The round may have gone meanwhile, taking the object and its line with it.
    if (start) {
        start->SetIsClicked(false);
        start->SetIsRetracting(false);
    }
    if (line) {
        line->SetPositionCount(0);
        line->SetEnabled(false);
    }
    FreeMaterialIndex(materialIndex);
    // The finger path is shared with the line being drawn, so it is emptied only when no new line
    // has started.
    if (!m_selectedLineRenderer) {
        m_fingerPositionsList.clear();
    }
    FinishRetraction(id);
}

void PairingGameClickManager::FinishRetraction(std::uint64_t id) {
    std::erase_if(m_retractions, [id](const Retraction& r) { return r.id == id; });
}

// Drops the current line without rolling it back, leaving its object and renderer untouched.
void PairingGameClickManager::ForgetLineInProgress() {
    m_selectedPairList.clear();
    m_selectedPairingObject = nullptr;
    m_selectedLineRenderer = nullptr;
    m_fingerPositionsList.clear();
    m_smoothPointsPosList.clear();
    m_fingerId = -1;
    m_maxPointsReached = false;
    m_canRetractLine = false;
    m_currentMaterialIndex = -1;
    m_raycastHit = {};
}

void PairingGameClickManager::ClearColorsList() {
    // Roll-backs are stopped before the material list is emptied; one still running could later
    // free an index that a new line had taken.
    for (const auto& running : m_retractions) {
        StopRoutine(running.handle);
    }
    m_retractions.clear();
    ForgetLineInProgress();
    // Linked lines keep their materials until this point, as only roll-backs free them one by one.
    m_generatedMatsIndexList.clear();
    m_currentOrderInLayer = 2;
}

void PairingGameClickManager::ResetHighestLinePointsCount() {
    highestLinePointsCount = 0;
    m_linesPointsCountList.clear();
}

// Stores its result in highestLinePointsCount: counts of 12, 30 and 21 give 30. The empty case is
// handled apart because max_element would then return the end iterator, which must not be read.
void PairingGameClickManager::GetHighestLinePointsCount() {
    highestLinePointsCount =
        m_linesPointsCountList.empty()
            ? 0
            : *std::max_element(m_linesPointsCountList.begin(), m_linesPointsCountList.end());
}

} // namespace Pemlo::PairingGame
