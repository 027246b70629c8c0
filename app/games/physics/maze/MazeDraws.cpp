/*
 * Both draws work by rejection: they ask `random` for an index again and again until one passes
 * the tests, which leaves the passing indices equally likely if `random` is uniform. The loops end
 * only because a passing index is guaranteed beforehand, so `random` must be able to reach every
 * index.
 */
#include "app/games/physics/maze/MazeDraws.h"

#include <algorithm>

namespace Pemlo::AnimalMaze {

namespace {
constexpr std::size_t kRecentMazes = 6;
}

int DrawMazeIndex(std::vector<int>& recent, const std::vector<bool>& playable,
                  const RandomRange& random) {
    const auto playableCount =
        static_cast<std::size_t>(std::count(playable.begin(), playable.end(), true));
    if (playableCount == 0) {
        return -1;
    }
    // With 10 playable mazes 6 are kept, with 4 only 3, with 1 none. The early return above keeps
    // the unsigned subtraction from wrapping at zero.
    const std::size_t keep = std::min(kRecentMazes, playableCount - 1);
    recent.erase(std::remove_if(recent.begin(), recent.end(),
                                [&](int i) {
                                    return i < 0 ||
                                           static_cast<std::size_t>(i) >= playable.size() ||
                                           !playable[static_cast<std::size_t>(i)];
                                }),
                 recent.end());
    // The playable count may have fallen since the last draw, so the history is cut before it
    // excludes anything.
    while (recent.size() > keep) {
        recent.erase(recent.begin());
    }
    const int size = static_cast<int>(playable.size());
    int index = random(0, size);
    while (index < 0 || index >= size || !playable[static_cast<std::size_t>(index)] ||
           std::find(recent.begin(), recent.end(), index) != recent.end()) {
        index = random(0, size);
    }
    recent.push_back(index);
    while (recent.size() > keep) {
        recent.erase(recent.begin());
    }
    return index;
}

std::vector<int> DrawDistinctCycling(int count, int size, const RandomRange& random) {
    std::vector<int> out;
    if (size <= 0) {
        return out;
    }
    std::vector<bool> used(static_cast<std::size_t>(size), false);
    int left = size;
    for (int i = 0; i < count; ++i) {
        // For count 5 and size 3, places 1 to 3 differ, then the marks are cleared and places 4
        // and 5 differ from each other.
        if (left == 0) {
            std::fill(used.begin(), used.end(), false);
            left = size;
        }
        int index = random(0, size);
        while (index < 0 || index >= size || used[static_cast<std::size_t>(index)]) {
            index = random(0, size);
        }
        used[static_cast<std::size_t>(index)] = true;
        --left;
        out.push_back(index);
    }
    return out;
}

} // namespace Pemlo::AnimalMaze
