/*
 * Grows a chain of hinged nodes towards the vacuum head while the rope's own object slides to the
 * anchor. On arrival it fills the remaining gap in one frame and ties the last hinge to the head,
 * and from then on it adds a node when the head is too far from the chain's end. m_lastNodeGO is
 * that growing end, which CreateNode measures from, links and moves on. The line is redrawn from
 * the node list after the chain has been updated.
 */
#include "app/games/physics/cleanup/prototypes/RopeScript.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

ENGINE_REGISTER(RopeScript)

// A rope longer than this many nodes is a mistake in the scene (a head far away, a tiny spacing):
// it stops growing rather than fill the frame with nodes.
constexpr int kMaxNodes = 256;

void RopeScript::OnEnabled() {
    Component::OnEnabled();
    // The rope's own object is the first entry, so the first node has an end to grow from.
    // nodesMade leaves this entry out by taking one off.
    m_nodesList = {engine::Ref<engine::GameObject>(&GetGameObject())};
    m_lastNodeGO = engine::Ref<engine::GameObject>(&GetGameObject());
}

void RopeScript::OnDisabled() {
    Component::OnDisabled();
    m_nodesList.clear();
}

void RopeScript::OnStarted() {
    Component::OnStarted();
    if (!m_lineRenderer) {
        m_lineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    }
}

float RopeScript::DistanceToHead() const {
    // A missing end counts as no distance, so OnFrame asks for no node.
    if (!m_vacuumHeadTransform || !m_lastNodeGO) {
        return 0.0f;
    }
    return engine::Vector3::Distance(m_vacuumHeadTransform->Position(),
                                     m_lastNodeGO->GetTransform().Position());
}

void RopeScript::OnFrame() {
    Component::OnFrame();
    if (!m_anchorTransform || !m_vacuumHeadTransform) {
        return;
    }
    engine::Transform& own = GetTransform();
    const engine::Vector3 at = own.Position();
    engine::Vector3 to = m_anchorTransform->Position() - at;
    // Depth is left out of the distance, and the object is placed at z 0.
    to.z = 0.0f;
    const float reach = m_moveSpeed * engine::Time::DeltaTime();
    const float distance = to.Magnitude();
    // At 20 units a second, a frame of 1/60 s reaches a third of a unit. An anchor within reach is
    // taken exactly, so the object does not overshoot it.
    own.SetPosition(distance <= reach ? engine::Vector3{at.x + to.x, at.y + to.y, 0.0f}
                                      : engine::Vector3{at.x + to.x * (reach / distance),
                                                        at.y + to.y * (reach / distance), 0.0f});
    const bool atAnchor = distance <= reach;
    const float spacing = std::max(m_distanceBetweenNodes, 0.01f);
    if (m_doneGeneratingNodes) {
        if (DistanceToHead() > spacing) {
            CreateNode();
        }
    } else if (atAnchor) {
        m_doneGeneratingNodes = true;
        while (m_lastNodeGO && nodesMade() < kMaxNodes) {
            const engine::Vector3 gap =
                m_vacuumHeadTransform->Position() - m_lastNodeGO->GetTransform().Position();
            // Each axis is compared alone: with a spacing of 1, a gap of 0.9 by 0.9 ends the
            // filling although the straight distance is about 1.27.
            if (std::abs(gap.x) <= spacing && std::abs(gap.y) <= spacing) {
                break;
            }
            CreateNode();
        }
        if (m_lastNodeGO) {
            if (auto* hinge = m_lastNodeGO->GetComponent<engine::HingeJoint2D>()) {
                hinge->SetConnectedBody(
                    m_vacuumHeadTransform->GetGameObject().GetComponent<engine::Rigidbody2D>());
            }
        }
    } else if (DistanceToHead() > spacing) {
        // On the way to the anchor the chain gains at most one node a frame.
        CreateNode();
    }
    UpdateLine();
}

// Relies on OnFrame having checked that the head's transform is set.
void RopeScript::CreateNode() {
    if (!m_nodePrefab || !m_nodePrefab->Root() || !m_lastNodeGO || nodesMade() >= kMaxNodes) {
        return;
    }
    const engine::Vector3 from = m_lastNodeGO->GetTransform().Position();
    engine::Vector3 direction = m_vacuumHeadTransform->Position() - from;
    const float length = direction.Magnitude();
    // A head right on top of the last node gives no direction, so a zero vector is used instead of
    // dividing by almost nothing.
    direction = length < 1e-5f ? engine::Vector3{} : direction * (1.0f / length);
    engine::GameObject* node = engine::Instantiate(*m_nodePrefab->Root(), &GetTransform(),
                                                   from + direction * m_distanceBetweenNodes,
                                                   engine::Quaternion::Identity());
    // The hinge belongs to the old end of the chain, so it must be linked before m_lastNodeGO
    // moves on to the new node.
    if (auto* hinge = m_lastNodeGO->GetComponent<engine::HingeJoint2D>()) {
        hinge->SetConnectedBody(node->GetComponent<engine::Rigidbody2D>());
    }
    m_lastNodeGO = engine::Ref<engine::GameObject>(node);
    m_nodesList.emplace_back(node);
    ++m_vertexCount;
}

void RopeScript::UpdateLine() {
    if (!m_lineRenderer) {
        return;
    }
    std::vector<engine::Vector3> points;
    for (const auto& node : m_nodesList) {
        // Empty references are skipped, so the line can have fewer points than m_vertexCount says.
        if (node) {
            points.push_back(node->GetTransform().Position());
        }
    }
    // The head closes the line, which therefore reaches it even where the last node stops short.
    points.push_back(m_vacuumHeadTransform->Position());
    m_lineRenderer->SetPositionCount(static_cast<int>(points.size()));
    m_lineRenderer->SetPositions(points);
}
