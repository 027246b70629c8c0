#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "app/core/parents/ATab.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/menus/ButtonHideTopMenu.h"

#include <memory>
#include <vector>

namespace Pemlo {

class MiniGameDownloader;

// The mini-games tab: one download row per game that has a pack of its own and is offered,
// m_miniGameSequences first. The list comes from the save record's master list and the
// catalogue together, so a first start without a network still lists every game.
class TabMiniGames : public ATab {
    ENGINE_OBJECT(TabMiniGames, ATab, "Pemlo::TabMiniGames")
public:
    TabMiniGames() = default;

    // Sets the interactable flag of every row's canvas group.
    void ChangeChildInteractibility(bool isActive);
    // The games that get a row, in row order.
    std::vector<EMiniGame> RowGames() const;
    // The live rows in order.
    std::vector<MiniGameDownloader*> Rows() const;

protected:
    void OnTabOpened() override;
    void OnTabClosed() override;

private:
    engine::Ref<engine::Transform> m_spawnTransform;
    std::shared_ptr<engine::Template> m_miniGameDownloader;
    engine::Ref<Kavri::ButtonHideTopMenu> m_closeButton;
    // The games listed first, in this order.
    std::vector<EMiniGame> m_miniGameSequences;

    ENGINE_FIELDS(m_spawnTransform, m_miniGameDownloader, m_closeButton, m_miniGameSequences)
};

} // namespace Pemlo
