/*
 * Answers catalogue queries by scanning the records in order on each call, with no index to keep
 * in step. The two single lookups, by type and by label, check their exception list first and
 * return quietly on a hit, so only a key found in neither place logs an error. The remaining
 * queries read the records alone and ignore the exceptions.
 */
#include "app/core/catalog/SO_MiniGameData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(AssetLabelReference)
ENGINE_REGISTER(SMiniGameData)
ENGINE_REGISTER(SO_MiniGameData)

SMiniGameData SO_MiniGameData::GetMiniGameData(EMiniGame type) const {
    // Checked before the records, so an exception yields the empty record even when a record of
    // that type exists.
    if (std::ranges::find(m_exceptionMiniGames, type) != m_exceptionMiniGames.end()) {
        return {};
    }
    for (const SMiniGameData& data : m_miniGameDatas) {
        if (data.type == type) {
            return data;
        }
    }
    engine::Log::ErrorF("Error obtaining data from {}: Mini Game does not exist",
                        MiniGameName(type));
    return {};
}

EMiniGame SO_MiniGameData::GetEnumFromLabel(const std::string& label) const {
    if (std::ranges::find(m_exceptionLabels, label) != m_exceptionLabels.end()) {
        return EMiniGame::NONE;
    }
    for (const SMiniGameData& data : m_miniGameDatas) {
        if (data.assetLabel.labelString == label) {
            return data.type;
        }
    }
    engine::Log::Error("Error obtaining type from " + label + ": Mini Game does not exist");
    return EMiniGame::NONE;
}

bool SO_MiniGameData::HasMiniGameLabel(const std::string& label) const {
    // Without this test, an empty argument would match a record whose own label is empty.
    return !label.empty() &&
           std::ranges::any_of(m_miniGameDatas, [&label](const SMiniGameData& data) {
               return data.assetLabel.labelString == label;
           });
}

std::vector<std::string> SO_MiniGameData::GetContentLabelList() const {
    std::vector<std::string> labels;
    labels.reserve(m_miniGameDatas.size());
    for (const SMiniGameData& data : m_miniGameDatas) {
        labels.push_back(data.assetLabel.labelString);
    }
    return labels;
}

std::vector<std::string> SO_MiniGameData::GetPreInstalledMiniGameLabels() const {
    std::vector<std::string> labels;
    for (const SMiniGameData& data : m_miniGameDatas) {
        if (IsPreInstalled(data.availability)) {
            labels.push_back(data.assetLabel.labelString);
        }
    }
    return labels;
}

std::set<EMiniGame> SO_MiniGameData::GetUnavailableMiniGameSet() const {
    std::set<EMiniGame> unavailable;
    for (const SMiniGameData& data : m_miniGameDatas) {
        if (data.availability == EMiniGameStatusAvailability::NONE) {
            // The set merges duplicates, and one NONE record is enough to list its type, even if
            // another record of that type is offered.
            unavailable.insert(data.type);
        }
    }
    return unavailable;
}

} // namespace Pemlo
