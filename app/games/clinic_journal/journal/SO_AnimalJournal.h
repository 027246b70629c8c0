#pragma once

#include "app/games/clinic_journal/journal/AnimalJournalTypes.h"
#include "engine/core/ContentRef.h"
#include "engine/core/DataAsset.h"
#include "framework/audio/EAudioClip.h"

#include <string>
#include <vector>

namespace Pemlo::AnimalJournal {

// One animal of the journal. The four content references name entries of the journal's pack.
struct SAnimalInfoContent {
    ENGINE_RECORD(SAnimalInfoContent, "Pemlo::AnimalJournal::SAnimalInfoContent")
    // The key of the animal's localisation terms ("AnimalDiary/Animal/" + AnimalName, ...).
    std::string AnimalName;
    engine::ContentRef AnimalImage;
    Kavri::AudioManager::EAudioClip AnimalSound = Kavri::AudioManager::EAudioClip::THEMESONG;
    // Carried along, never used.
    float AnimalSoundDelay = 0.0f;
    // Copied, never shown: the page shows the localisation terms.
    std::string AnimalInfo;
    std::string AnimalHabitat;
    engine::ContentRef AnimalClip;
    engine::ContentRef AnimalClipThumbnail;
    engine::ContentRef AnimalSelectionThumbnail;
    ENGINE_FIELDS(AnimalName, AnimalImage, AnimalSound, AnimalSoundDelay, AnimalInfo, AnimalHabitat,
                  AnimalClip, AnimalClipThumbnail, AnimalSelectionThumbnail)

    // How many of the four content references are set (0 to 4).
    int GetAssetCount() const;
};

struct SAnimalCategoryList {
    ENGINE_RECORD(SAnimalCategoryList, "Pemlo::AnimalJournal::SAnimalCategoryList")
    EAnimalCategory Category = EAnimalCategory::Rainforest;
    std::vector<SAnimalInfoContent> AnimalList;
    ENGINE_FIELDS(Category, AnimalList)
};

// The journal's animals by category, in display order: category page i of every carousel is
// entry i of the list.
class SO_AnimalJournal : public engine::DataAsset {
    ENGINE_OBJECT(SO_AnimalJournal, engine::DataAsset, "Pemlo::AnimalJournal::SO_AnimalJournal")
public:
    // The animals of the first entry of that category; an unknown category warns and answers
    // the first entry's animals, and a journal without entries answers none.
    const std::vector<SAnimalInfoContent>& GetAnimalList(int category) const;
    int GetCategoryListCount() const { return static_cast<int>(m_segregatedList.size()); }
    int GetAnimalAssetCount() const;
    // The record at `index` of the category; out of range warns and answers the first record
    // (an empty record when the category has none).
    SAnimalInfoContent GetAnimalInfoFromSList(int category, int index) const;

    const std::vector<SAnimalCategoryList>& Entries() const { return m_segregatedList; }
    void SetEntries(std::vector<SAnimalCategoryList> entries) {
        m_segregatedList = std::move(entries);
    }

private:
    std::vector<SAnimalCategoryList> m_segregatedList;
    ENGINE_FIELDS(m_segregatedList)
};

// The category's value name ("Sea"), or its number when it has none.
std::string CategoryName(int category);

} // namespace Pemlo::AnimalJournal
