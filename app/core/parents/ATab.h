#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ui/ARectTransform.h"

#include <vector>

namespace Pemlo {

// A page of the parents' area. The page becoming active opens the tab (after the base
// activation hook); becoming inactive closes it (before the base deactivation hook).
class ATab : public Kavri::ARectTransform {
    ENGINE_OBJECT(ATab, Kavri::ARectTransform, "Pemlo::ATab")
public:
    ATab() = default;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual void OnTabOpened() = 0;
    virtual void OnTabClosed() = 0;

    // The children of `parent` not yet on their way out: destroyed rows stay children until the
    // end of the frame.
    static std::vector<engine::GameObject*> LiveChildren(const engine::Transform& parent);
    static void DestroyChildren(const engine::Transform& parent);
    // The rows (components of class Row) on the live children of `parent`, in order.
    template <typename Row>
    static std::vector<Row*> RowsUnder(const engine::Transform* parent) {
        std::vector<Row*> rows;
        if (parent) {
            for (engine::GameObject* child : LiveChildren(*parent)) {
                if (auto* row = child->template GetComponent<Row>()) {
                    rows.push_back(row);
                }
            }
        }
        return rows;
    }
};

} // namespace Pemlo
