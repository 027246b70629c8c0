#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "app/core/catalog/SMiniGameData.h"
#include "framework/runtime/SO_Loadable.h"

#include <set>
#include <string>
#include <vector>

namespace Pemlo {

// The catalogue of the main menu: the fifteen mini-games and the video library, each with its
// pack, scene, pictures, title voice-overs and terms, and the carousel's order. Set in the asset
// and never changed at run time; every answer is a copy the caller may change.
class SO_MiniGameData : public Kavri::SO_Loadable<SO_MiniGameData> {
    ENGINE_OBJECT(SO_MiniGameData, Kavri::SO_Loadable<SO_MiniGameData>, "Pemlo::SO_MiniGameData")
public:
    const std::vector<EMiniGame>& carouselOrder() const { return m_carouselOrder; }

    // A copy of the first record of that type; the empty record for an exception id, and with a
    // logged error for an id that no record has.
    SMiniGameData GetMiniGameData(EMiniGame type) const;
    // The type of the first record with that label; NONE for an exception label, and with a
    // logged error for a label that no record has.
    EMiniGame GetEnumFromLabel(const std::string& label) const;
    // Whether a game of the catalogue has this pack label (video packs have none); logs nothing.
    bool HasMiniGameLabel(const std::string& label) const;
    // Every record's label in catalogue order, duplicates and exception labels included.
    std::vector<std::string> GetContentLabelList() const;
    // The labels of the records downloaded at first start, in catalogue order.
    std::vector<std::string> GetPreInstalledMiniGameLabels() const;
    // The types of the records that are not offered.
    std::set<EMiniGame> GetUnavailableMiniGameSet() const;

    const std::vector<SMiniGameData>& miniGameDatas() const { return m_miniGameDatas; }

protected:
    void Initialize() override {}
    void UnInitialize() override {}

private:
    std::vector<SMiniGameData> m_miniGameDatas;
    std::vector<EMiniGame> m_carouselOrder;
    std::vector<EMiniGame> m_exceptionMiniGames;
    // Labels of packs that belong to no game (shared packs).
    std::vector<std::string> m_exceptionLabels;
    ENGINE_FIELDS(m_miniGameDatas, m_carouselOrder, m_exceptionMiniGames, m_exceptionLabels)
};

} // namespace Pemlo
