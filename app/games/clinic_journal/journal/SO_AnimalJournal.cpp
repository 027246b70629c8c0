/*
 * Looks up the journal's animals by category and then by index, answering a miss with a logged
 * warning and a fallback, so one record lookup with both a wrong category and a wrong index warns
 * twice.
 */
#include "app/games/clinic_journal/journal/SO_AnimalJournal.h"

#include "engine/core/Log.h"

namespace Pemlo::AnimalJournal {

ENGINE_REGISTER(SAnimalInfoContent)
ENGINE_REGISTER(SAnimalCategoryList)
ENGINE_REGISTER(SO_AnimalJournal)

int SAnimalInfoContent::GetAssetCount() const {
    return static_cast<int>(AnimalImage.IsSet()) + static_cast<int>(AnimalClip.IsSet()) +
           static_cast<int>(AnimalClipThumbnail.IsSet()) +
           static_cast<int>(AnimalSelectionThumbnail.IsSet());
}

std::string CategoryName(int category) {
    for (const auto& entry : EngineEnumEntries(EAnimalCategory{})) {
        if (static_cast<int>(entry.value) == category) {
            return entry.name;
        }
    }
    return std::to_string(category);
}

// The reference points into the entry list, or to the static empty list that outlives the call, so
// replacing the entries through SetEntries leaves an earlier reference dangling.
const std::vector<SAnimalInfoContent>& SO_AnimalJournal::GetAnimalList(int category) const {
    static const std::vector<SAnimalInfoContent> kNone;
    for (const SAnimalCategoryList& entry : m_segregatedList) {
        if (static_cast<int>(entry.Category) == category) {
            return entry.AnimalList;
        }
    }
    engine::Log::Warning("Category Non-Existance: " + CategoryName(category));
    return m_segregatedList.empty() ? kNone : m_segregatedList.front().AnimalList;
}

// Counts set references, not animals: two animals with four and one set give 5.
int SO_AnimalJournal::GetAnimalAssetCount() const {
    int count = 0;
    for (const SAnimalCategoryList& entry : m_segregatedList) {
        for (const SAnimalInfoContent& animal : entry.AnimalList) {
            count += animal.GetAssetCount();
        }
    }
    return count;
}

SAnimalInfoContent SO_AnimalJournal::GetAnimalInfoFromSList(int category, int index) const {
    const std::vector<SAnimalInfoContent>& list = GetAnimalList(category);
    // After a missed category the index is checked against the fallback list, so index 2 can still
    // answer the first entry's third animal.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Warning("Index Provided Exceeds list count" + std::to_string(list.size()) +
                             " | " + std::to_string(index));
        return list.empty() ? SAnimalInfoContent{} : list.front();
    }
    return list[static_cast<std::size_t>(index)];
}

} // namespace Pemlo::AnimalJournal
