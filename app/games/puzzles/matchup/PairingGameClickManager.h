#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo::PairingGame {

class PairingObjectScript;

// Turns one finger into the match-up's lines: a touch that begins on a pair object draws a line
// from it; reaching the partner links the pair, anything else rolls the line back when the
// finger lifts or is cancelled. One line is drawn at a time, by the finger that began it; lines
// rolling back keep their own object, line and material until they end.
class PairingGameClickManager : public Kavri::SceneSingleton<PairingGameClickManager> {
    ENGINE_OBJECT(PairingGameClickManager, Kavri::SceneSingleton<PairingGameClickManager>,
                  "Pemlo::PairingGame::PairingGameClickManager")
public:
    PairingGameClickManager() = default;

    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

    void InitLine(engine::Vector2 point);
    void UpdateLine(engine::Vector2 point);
    void SmoothenLine();
    void RaycastAtPoint(engine::Vector2 point);
    bool CheckIfPairsMatch() const;
    static PairingObjectScript*
    GetRightSideMatch(const std::vector<engine::Ref<PairingObjectScript>>& pair);
    void StartRetractLine();
    // Forgets the round's lines: materials, sorting orders, the line being drawn and the
    // roll-backs still running (their objects go with the round).
    void ClearColorsList();
    void ResetHighestLinePointsCount();
    void GetHighestLinePointsCount();

    int highestLinePointsCount = 0;
    const std::vector<int>& linesPointsCountList() const { return m_linesPointsCountList; }
    const std::vector<int>& generatedMatsIndexList() const { return m_generatedMatsIndexList; }
    bool IsDrawing() const { return static_cast<bool>(m_selectedLineRenderer); }
    int fingerPointsCount() const { return static_cast<int>(m_fingerPositionsList.size()); }
    int runningRetractions() const { return static_cast<int>(m_retractions.size()); }
    int currentOrderInLayer() const { return m_currentOrderInLayer; }
    float maxPointsCount() const { return static_cast<float>(m_maxPointsCount); }

private:
    struct Retraction {
        engine::RoutineHandle handle;
        std::uint64_t id = 0;
    };

    engine::Routine RetractLineCO(std::uint64_t id, engine::Ref<PairingObjectScript> start,
                                  engine::Ref<engine::LineRenderer> line, int materialIndex);
    engine::RaycastHit2D PointQuery(engine::Vector2 point) const;
    engine::Vector2 WorldPoint(engine::Vector2 screen) const;
    int DrawMaterialIndex() const;
    void FreeMaterialIndex(int index);
    void ForgetLineInProgress();
    void FinishRetraction(std::uint64_t id);

    // Settings.
    engine::Ref<engine::Camera> m_mainCam;
    int m_interactableLayer = 1; // layer mask bits of the pair objects' colliders ("Default")
    std::vector<std::shared_ptr<engine::Material>> m_lineMaterials;
    std::shared_ptr<engine::Template> m_linePointPrefab;
    float m_distanceBetweenPositions = 0.25f; // world units the finger moves before a new point
    float m_segmentSize = 0.15f;              // world units between smoothed points
    int m_maxPointsCount = 80;                // finger points of the longest line

    // Runtime state.
    std::vector<engine::Ref<PairingObjectScript>> m_selectedPairList;
    std::vector<engine::Vector3> m_fingerPositionsList;
    std::vector<engine::Vector3> m_smoothPointsPosList;
    std::vector<int> m_generatedMatsIndexList;
    std::vector<int> m_linesPointsCountList;
    engine::Ref<engine::LineRenderer> m_selectedLineRenderer;
    engine::Ref<PairingObjectScript> m_selectedPairingObject;
    engine::RaycastHit2D m_raycastHit;
    int m_currentMaterialIndex = -1;
    int m_currentOrderInLayer = 2;
    bool m_maxPointsReached = false;
    bool m_canRetractLine = false;
    // The finger drawing the current line; -1 when none is.
    int m_fingerId = -1;
    std::vector<Retraction> m_retractions;
    std::uint64_t m_nextRetractionId = 1;
    int m_previousFrameRate = 0;

    ENGINE_FIELDS(m_mainCam, m_interactableLayer, m_lineMaterials, m_linePointPrefab,
                  m_distanceBetweenPositions, m_segmentSize, m_maxPointsCount)
};

} // namespace Pemlo::PairingGame
