#pragma once

#include <functional>
#include <vector>

namespace Pemlo::Balancing {

// What a generated level may use. Weight values are whole kilograms in ascending order.
struct BalanceLevelSettings {
    std::vector<int> weightValues;
    // How many types, from the lightest, the level may use (held to 1..the number of types).
    int weightVariety = 1;
    // Lever ratio of each side with the fulcrum in the middle.
    int defaultRatio = 4;
    // The fulcrum shift is drawn in [-range, range] when randomFulcrumPosition; it is held so
    // that neither side's ratio drops below 1.
    int beamPivotRandomRange = 1;
    bool randomFulcrumPosition = false;
    // true: the target is 1..maxFixedWeights-1 weights of the type list; false: one adjustable
    // weight of 1..maxWeight kg, never the previous level's value.
    bool useWeightsAsTargets = false;
    // Counter-weights may be fixed in the other container (never the last one that would
    // balance the beam by itself).
    bool fillBothContainers = true;
    int maxFixedWeights = 2;
    int maxWeight = 9;
    // Free places of a container (its slots).
    int slotsPerContainer = 4;
    float prevWeightValue = 0.0f;
};

// A level that balances with the weights offered: the used side's total (fixed weights plus
// the offered "extra" weights of usedExtra) times its ratio equals the other side's (fixed plus
// the offered counter-weights) times its ratio, and each side's weights fit its slots.
struct BalanceLevelPlan {
    int fulcrumShift = 0;
    int leftRatio = 1;
    int rightRatio = 1;
    bool leftUsed = true;
    // The adjustable weight's value (kg); 0 when the target is made of typed weights.
    int adjustableValue = 0;
    // Type indices.
    std::vector<int> usedFixed;
    std::vector<int> otherFixed;
    // Offered at the spawners: what the other side still needs, then what the used side needs.
    std::vector<int> counterWeights;
    std::vector<int> usedExtra;
    // The used side's total times its ratio once solved.
    int target = 0;
};

// Uniform whole number in [minInclusive, maxExclusive).
using BalanceRandomRange = std::function<int(int minInclusive, int maxExclusive)>;

// Draws a level as the game's generator does. Every draw is bounded: a draw that cannot fit is
// taken again from fresh numbers, and after a bounded number of tries a plain level (one
// lightest weight against one) is answered, so a level always comes and always balances.
BalanceLevelPlan GenerateBalanceLevel(const BalanceLevelSettings& settings,
                                      const BalanceRandomRange& random);

} // namespace Pemlo::Balancing
