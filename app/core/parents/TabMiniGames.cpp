/*
 * Fills the mini-games tab with a row per downloadable game. RowGames merges three sources into an
 * ordered list without repeats; OnTabOpened compares it with the rows already there and either
 * initialises those again or destroys them and copies the template for each game. Closing the tab
 * destroys the rows. The tab keeps no list of its rows, so Rows and ChangeChildInteractibility
 * read the live children of m_spawnTransform at each call.
 */
#include "app/core/parents/TabMiniGames.h"

#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/parents/MiniGameDownloader.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <map>
#include <set>

namespace Pemlo {

ENGINE_REGISTER(TabMiniGames)

std::vector<EMiniGame> TabMiniGames::RowGames() const {
    auto catalogue = SO_MiniGameData::GetInstance();
    if (!catalogue) {
        return {};
    }
    // Only games of the catalogue with a pack of their own can be downloaded.
    std::map<EMiniGame, bool> hasPack;
    for (const SMiniGameData& record : catalogue->miniGameDatas()) {
        // try_emplace keeps the first record of a type, so a later duplicate cannot change whether
        // the game counts as having a pack.
        hasPack.try_emplace(record.type, !record.assetLabel.labelString.empty());
    }
    const std::set<EMiniGame> unavailable = catalogue->GetUnavailableMiniGameSet();
    std::vector<EMiniGame> games;
    std::set<EMiniGame> listed;
    auto add = [&](EMiniGame game) {
        const auto pack = hasPack.find(game);
        // The insert comes last, so a game enters the set only after passing the other tests. If
        // the sequence holds A, B and the master list B, C, all of them allowed, the result is A,
        // B, C.
        if (game == EMiniGame::NONE || game == EMiniGame::VIDEO || unavailable.contains(game) ||
            pack == hasPack.end() || !pack->second || !listed.insert(game).second) {
            return;
        }
        games.push_back(game);
    };
    for (EMiniGame game : m_miniGameSequences) {
        add(game);
    }
    for (const auto& [game, size] : SaveData_v01::GetInstance().GetMiniGameMasterlistDict()) {
        add(game);
    }
    // Games the master list does not know yet (its sizes are asked online only).
    for (const SMiniGameData& record : catalogue->miniGameDatas()) {
        add(record.type);
    }
    return games;
}

std::vector<MiniGameDownloader*> TabMiniGames::Rows() const {
    return RowsUnder<MiniGameDownloader>(m_spawnTransform.Get());
}

void TabMiniGames::OnTabOpened() {
    if (!m_spawnTransform || !m_miniGameDownloader || !m_miniGameDownloader->Root()) {
        engine::Log::Error("TabMiniGames: the row parent or the row template is missing");
        return;
    }
    const std::vector<EMiniGame> games = RowGames();
    std::vector<MiniGameDownloader*> rows = Rows();
    std::vector<EMiniGame> shown;
    for (MiniGameDownloader* row : rows) {
        shown.push_back(row->miniGameType());
    }
    // Rows are kept only if they show the same games in the same order and nothing else lives
    // under the parent: 3 matching rows among 4 live children fail the test and are rebuilt.
    if (shown == games && rows.size() == LiveChildren(*m_spawnTransform).size()) {
        for (MiniGameDownloader* row : rows) {
            row->Init(row->miniGameType(), this);
        }
        return;
    }
    DestroyChildren(*m_spawnTransform);
    for (EMiniGame game : games) {
        engine::GameObject* copy =
            engine::Instantiate(*m_miniGameDownloader->Root(), m_spawnTransform.Get());
        auto* row = copy ? copy->GetComponent<MiniGameDownloader>() : nullptr;
        if (!row) {
            engine::Log::Error("TabMiniGames: the row template has no Pemlo::MiniGameDownloader");
            return;
        }
        row->Init(game, this);
    }
}

void TabMiniGames::OnTabClosed() {
    if (m_spawnTransform) {
        DestroyChildren(*m_spawnTransform);
    }
}

void TabMiniGames::ChangeChildInteractibility(bool isActive) {
    if (!m_spawnTransform) {
        return;
    }
    for (engine::GameObject* child : LiveChildren(*m_spawnTransform)) {
        if (auto* group = child->GetComponent<engine::CanvasGroup>()) {
            group->SetInteractable(isActive);
        }
    }
}

} // namespace Pemlo
