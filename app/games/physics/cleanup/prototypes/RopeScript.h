#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

#include <memory>
#include <vector>

// A test piece of the tube as a rope: hinged physics nodes from the rope's own object (which
// moves to the anchor) to the vacuum head, drawn through every node and the head.
class RopeScript : public engine::Component {
    ENGINE_OBJECT(RopeScript, engine::Component, "RopeScript")
public:
    RopeScript() = default;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnFrame() override;

    int nodesMade() const { return static_cast<int>(m_nodesList.size()) - 1; }
    int vertexCount() const { return m_vertexCount; }
    bool doneGeneratingNodes() const { return m_doneGeneratingNodes; }

private:
    void CreateNode();
    void UpdateLine();
    float DistanceToHead() const;

    std::shared_ptr<engine::Template> m_nodePrefab;
    engine::Ref<engine::Transform> m_anchorTransform;
    engine::Ref<engine::Transform> m_vacuumHeadTransform;
    engine::Ref<engine::LineRenderer> m_lineRenderer;
    float m_distanceBetweenNodes = 1.0f;
    // Units per second.
    float m_moveSpeed = 20.0f;

    // Runtime state.
    std::vector<engine::Ref<engine::GameObject>> m_nodesList;
    engine::Ref<engine::GameObject> m_lastNodeGO;
    engine::Vector3 m_clickPos;
    // Line points: the nodes made, plus the rope's own object and the head.
    int m_vertexCount = 2;
    bool m_doneGeneratingNodes = false;

    ENGINE_FIELDS(m_nodePrefab, m_anchorTransform, m_vacuumHeadTransform, m_lineRenderer,
                  m_distanceBetweenNodes, m_moveSpeed)
};
