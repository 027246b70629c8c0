#pragma once

#include "app/games/puzzles/guess_animal/AnimalClass.h"
#include "app/games/puzzles/guess_animal/EAnimalCategory.h"

#include <string>
#include <vector>

namespace Pemlo::GuessTheAnimal {

// The animals of one sound category.
struct SAnimalCategoryList {
    ENGINE_RECORD(SAnimalCategoryList, "Pemlo::GuessTheAnimal::SAnimalCategoryList")
    // For authors only.
    std::string categoryName;
    EAnimalCategory animalCategory = EAnimalCategory::Other;
    std::vector<AnimalClass> animalList;
    ENGINE_FIELDS(categoryName, animalCategory, animalList)
};

} // namespace Pemlo::GuessTheAnimal
