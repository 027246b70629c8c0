#include "app/games/physics/balance_bridge/BalanceLevelGenerator.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace Pemlo::Balancing {

namespace {

constexpr int kAttempts = 64;

// The fewest weights (types below `variety`) that sum to each total up to `limit`; INT_MAX where
// none does.
std::vector<int> FewestWeights(const std::vector<int>& values, int variety, int limit) {
    std::vector<int> fewest(static_cast<std::size_t>(limit) + 1, INT_MAX);
    fewest[0] = 0;
    for (int total = 1; total <= limit; ++total) {
        for (int i = 0; i < variety; ++i) {
            const int v = values[static_cast<std::size_t>(i)];
            if (v > 0 && v <= total && fewest[static_cast<std::size_t>(total - v)] != INT_MAX) {
                fewest[static_cast<std::size_t>(total)] =
                    std::min(fewest[static_cast<std::size_t>(total)],
                             fewest[static_cast<std::size_t>(total - v)] + 1);
            }
        }
    }
    return fewest;
}

int SumOf(const std::vector<int>& values, const std::vector<int>& types) {
    int sum = 0;
    for (int t : types) {
        sum += values[static_cast<std::size_t>(t)];
    }
    return sum;
}

BalanceLevelPlan PlainLevel(const BalanceLevelSettings& s) {
    BalanceLevelPlan plan;
    plan.leftRatio = plan.rightRatio = std::max(1, s.defaultRatio);
    const int lightest = s.weightValues.empty() ? 1 : s.weightValues.front();
    if (s.useWeightsAsTargets) {
        plan.usedFixed = {0};
    } else {
        plan.adjustableValue = lightest;
    }
    plan.counterWeights = {0};
    plan.target = lightest * plan.leftRatio;
    return plan;
}

} // namespace

BalanceLevelPlan GenerateBalanceLevel(const BalanceLevelSettings& s,
                                      const BalanceRandomRange& random) {
    if (s.weightValues.empty() || s.weightValues.front() <= 0) {
        return PlainLevel(s);
    }
    const int variety = std::clamp(s.weightVariety, 1, static_cast<int>(s.weightValues.size()));
    const int slots = std::max(1, s.slotsPerContainer);
    const int ratio = std::max(1, s.defaultRatio);
    const int heaviest = s.weightValues[static_cast<std::size_t>(variety - 1)];
    const int maxWeight = std::max(1, s.maxWeight);
    // Largest total a side can be asked for: every slot and the target weight at the longest arm.
    const int limit = (maxWeight + heaviest * slots * 2) * (ratio * 2);
    const std::vector<int> fewest = FewestWeights(s.weightValues, variety, limit);
    auto fits = [&](int total, int places) {
        return total >= 0 && total <= limit && fewest[static_cast<std::size_t>(total)] <= places;
    };

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        BalanceLevelPlan plan;
        plan.leftUsed = random(0, 2) == 0;
        if (s.randomFulcrumPosition) {
            // A ratio of 0 (or less) would leave one side without a lever.
            const int range = std::clamp(s.beamPivotRandomRange, 0, ratio - 1);
            plan.fulcrumShift = random(-range, range + 1);
        }
        plan.leftRatio = ratio + plan.fulcrumShift;
        plan.rightRatio = ratio - plan.fulcrumShift;
        const int u = plan.leftUsed ? plan.leftRatio : plan.rightRatio;
        const int o = plan.leftUsed ? plan.rightRatio : plan.leftRatio;

        int usedPlaces = slots;
        if (s.useWeightsAsTargets) {
            const int n = random(1, std::max(2, s.maxFixedWeights));
            for (int k = 0; k < n; ++k) {
                plan.usedFixed.push_back(random(0, variety));
            }
            usedPlaces -= n;
        } else {
            plan.adjustableValue = random(1, maxWeight + 1);
            if (static_cast<float>(plan.adjustableValue) == s.prevWeightValue) {
                continue;
            }
        }
        const int usedTotal = SumOf(s.weightValues, plan.usedFixed) + plan.adjustableValue;

        // The other side must be able to reach target / o with whole weights; until it can, the
        // used side is given one more weight to place, as long as it has room for it. The big
        // weight hides its basket, so there a fresh draw is taken instead.
        int target = usedTotal * u;
        if (!s.useWeightsAsTargets) {
            usedPlaces = 0;
        }
        while (target % o != 0 || !fits(target / o, slots)) {
            if (static_cast<int>(plan.usedExtra.size()) >= usedPlaces) {
                break;
            }
            plan.usedExtra.push_back(random(0, variety));
            target = (SumOf(s.weightValues, plan.usedExtra) + usedTotal) * u;
        }
        if (target % o != 0 || !fits(target / o, slots)) {
            continue;
        }
        plan.target = target;

        // Counter-weights: random types that still leave a total the remaining places can make;
        // once the need is within the heaviest type, the heaviest that fits.
        int need = target / o;
        int places = slots;
        std::vector<int> counters;
        while (need > 0) {
            std::vector<int> fitting;
            for (int i = 0; i < variety; ++i) {
                if (fits(need - s.weightValues[static_cast<std::size_t>(i)], places - 1)) {
                    fitting.push_back(i);
                }
            }
            if (fitting.empty()) {
                break;
            }
            const int type = need <= heaviest ? fitting.back()
                                              : fitting[static_cast<std::size_t>(
                                                    random(0, static_cast<int>(fitting.size())))];
            counters.push_back(type);
            need -= s.weightValues[static_cast<std::size_t>(type)];
            --places;
        }
        if (need != 0) {
            continue;
        }
        int otherTotal = 0;
        for (int type : counters) {
            const int v = s.weightValues[static_cast<std::size_t>(type)];
            // Fixing the weight must not balance the beam before the child has placed anything.
            const bool balancesAlone =
                plan.usedExtra.empty() && usedTotal * u == (otherTotal + v) * o;
            if (s.fillBothContainers && random(0, 100) < 50 && !balancesAlone) {
                plan.otherFixed.push_back(type);
                otherTotal += v;
            } else {
                plan.counterWeights.push_back(type);
            }
        }
        return plan;
    }
    return PlainLevel(s);
}

} // namespace Pemlo::Balancing
