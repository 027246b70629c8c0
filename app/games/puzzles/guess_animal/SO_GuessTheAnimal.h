#pragma once

#include "app/games/puzzles/guess_animal/SAnimalCategoryList.h"
#include "engine/core/DataAsset.h"

#include <vector>

namespace Pemlo::GuessTheAnimal {

// The animals of guess the animal, by sound category. Answers point into the asset's own
// records, so they stay valid as long as the asset is held.
class SO_GuessTheAnimal : public engine::DataAsset {
    ENGINE_OBJECT(SO_GuessTheAnimal, engine::DataAsset, "Pemlo::GuessTheAnimal::SO_GuessTheAnimal")
public:
    int GetListCount() const { return static_cast<int>(m_animalCategoryList.size()); }
    // Other for an index outside the list (with a warning).
    EAnimalCategory GetCategory(int index) const;
    // A random animal of the first entry of that category. For Other, animals already in
    // `animalClassList` are left out; null when the entry is missing or nothing is left.
    const AnimalClass*
    GetRandomAnimalFromList(EAnimalCategory category,
                            const std::vector<const AnimalClass*>& animalClassList) const;
    const AnimalClass* GetAnimalFromCategoryList(EAnimalCategory category, int index) const;
    // Null when no entry has that category.
    const std::vector<AnimalClass>* GetAnimalList(EAnimalCategory category) const;

    // For assets made in code (tools, tests).
    void SetCategories(std::vector<SAnimalCategoryList> categories) {
        m_animalCategoryList = std::move(categories);
    }
    const std::vector<SAnimalCategoryList>& categories() const { return m_animalCategoryList; }

private:
    const SAnimalCategoryList* Find(EAnimalCategory category) const;

    std::vector<SAnimalCategoryList> m_animalCategoryList;
    ENGINE_FIELDS(m_animalCategoryList)
};

} // namespace Pemlo::GuessTheAnimal
