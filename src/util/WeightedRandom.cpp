/*
 * Turns raw weights into a cumulative table once, in the constructor, and then answers each draw
 * with one random value and one binary search. The static steps build on each other: scaling to a
 * sum of 1 comes before the running sums, and the search relies on their ascending order.
 */
#include "util/WeightedRandom.h"

#include "platform/service/Random.h"
#include "util/ProbabilityError.h"

#include <cstddef>
#include <utility>

namespace Lanthorn::Math {

WeightedRandom::WeightedRandom(std::vector<float> weights) : stateWeights(std::move(weights)) {
    MakeWeightArraySearchable(stateWeights);
}

int WeightedRandom::Sample() const {
    return BinarySearchWeightArrayFromSample(stateWeights, Platform::Random::Value());
}

void WeightedRandom::Normalize(std::vector<float>& a) {
    float sum = 0;
    for (float value : a) {
        sum += value;
    }
    // Written as a negated test so that a NaN sum throws too; an empty array sums to 0 and also
    // ends here.
    if (!(sum > 0)) {
        throw ProbabilityError("Probabilities out of a given state cannot sum to 0!");
    }
    for (float& value : a) {
        value /= sum;
    }
}

void WeightedRandom::MakeWeightArraySearchable(std::vector<float>& a) {
    Normalize(a);
    for (std::size_t i = 1; i < a.size(); ++i) {
        a[i] += a[i - 1];
    }
}

int WeightedRandom::BinarySearchWeightArrayFromSample(const std::vector<float>& c, float s) {
    int lo = 0;
    int hi = static_cast<int>(c.size()) - 1;
    int mid = (lo + hi) / 2;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        if (c[mid] >= s && (mid == 0 || c[mid - 1] < s)) {
            break;
        }
        if (c[mid] < s) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (c[mid] == c[0]) {
        return 0;
    }
    // Weights 1, 0, 3 give sums 0.25, 0.25, 1, so s = 0.5 yields 2 and index 1 is passed over.
    while (mid > 0 && c[mid - 1] == c[mid]) {
        --mid;
    }
    return mid;
}

} // namespace Lanthorn::Math
