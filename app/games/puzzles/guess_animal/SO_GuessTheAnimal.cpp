/*
 * Looks up animals by sound category in the asset's list and hands out pointers to its own
 * records. The lookups by category share one linear search, which logs a warning when no entry
 * matches. Callers must handle null, and must not keep pointers across SetCategories, which
 * replaces the list they point into.
 */
#include "app/games/puzzles/guess_animal/SO_GuessTheAnimal.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Pemlo::GuessTheAnimal {

ENGINE_REGISTER(SO_GuessTheAnimal)

namespace {
constexpr const char* kNotFound = "AnimalCategory OR Index not found";
}

EAnimalCategory SO_GuessTheAnimal::GetCategory(int index) const {
    if (index < 0 || index >= GetListCount()) {
        engine::Log::Warning(kNotFound);
        // Other is also a real category, so the return value alone does not tell a bad index from
        // a good one.
        return EAnimalCategory::Other;
    }
    return m_animalCategoryList[static_cast<std::size_t>(index)].animalCategory;
}

const SAnimalCategoryList* SO_GuessTheAnimal::Find(EAnimalCategory category) const {
    // The first match wins, so a second entry with the same category is never reached from here.
    auto it =
        std::find_if(m_animalCategoryList.begin(), m_animalCategoryList.end(),
                     [category](const auto& entry) { return entry.animalCategory == category; });
    if (it == m_animalCategoryList.end()) {
        engine::Log::Warning(kNotFound);
        return nullptr;
    }
    return &*it;
}

const AnimalClass* SO_GuessTheAnimal::GetRandomAnimalFromList(
    EAnimalCategory category, const std::vector<const AnimalClass*>& animalClassList) const {
    const auto* entry = Find(category);
    if (!entry) {
        return nullptr;
    }
    // Drawing only among the animals not yet taken ends even when every one is taken.
    std::vector<const AnimalClass*> candidates;
    for (const AnimalClass& animal : entry->animalList) {
        // Only Other leaves out taken animals; any other category can give the same animal again.
        // The comparison is by address, so the list must hold pointers into this asset, not to
        // copies.
        const bool taken = category == EAnimalCategory::Other &&
                           std::find(animalClassList.begin(), animalClassList.end(), &animal) !=
                               animalClassList.end();
        if (!taken) {
            candidates.push_back(&animal);
        }
    }
    // This must come before the draw, which has no valid index when nothing is left. If Other
    // holds three animals and one is taken, the draw is over indexes 0 and 1.
    if (candidates.empty()) {
        engine::Log::Warning(kNotFound);
        return nullptr;
    }
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

const AnimalClass* SO_GuessTheAnimal::GetAnimalFromCategoryList(EAnimalCategory category,
                                                                int index) const {
    const auto* entry = Find(category);
    if (!entry || index < 0 || index >= static_cast<int>(entry->animalList.size())) {
        // Find has already warned when the entry is missing, so only a bad index is logged here.
        if (entry) {
            engine::Log::Warning(kNotFound);
        }
        return nullptr;
    }
    return &entry->animalList[static_cast<std::size_t>(index)];
}

const std::vector<AnimalClass>* SO_GuessTheAnimal::GetAnimalList(EAnimalCategory category) const {
    const auto* entry = Find(category);
    return entry ? &entry->animalList : nullptr;
}

} // namespace Pemlo::GuessTheAnimal
