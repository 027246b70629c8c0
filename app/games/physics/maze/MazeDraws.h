#pragma once

#include <functional>
#include <vector>

namespace Pemlo::AnimalMaze {

// Answers a whole number in [lo, hi).
using RandomRange = std::function<int(int lo, int hi)>;

// The next maze: drawn uniformly among the playable ones that are not in `recent`, the mazes laid
// out most recently (oldest first). `recent` keeps at most 6 of them, and never as many as there
// are playable mazes, so a draw always has a candidate (with 6 or fewer mazes a fixed 6 would leave
// none and the draw would never end). Answers -1, leaving `recent` as it was, when none is
// playable.
int DrawMazeIndex(std::vector<int>& recent, const std::vector<bool>& playable,
                  const RandomRange& random);

// Draws `count` indices from [0, size), each unused until all have been used once, then afresh:
// with fewer candidates than places, candidates repeat rather than the draw stalling.
std::vector<int> DrawDistinctCycling(int count, int size, const RandomRange& random);

} // namespace Pemlo::AnimalMaze
