#pragma once

#include <vector>

namespace Lanthorn::Math {

// Draws an index from fixed float weights by binary search over their running sums.
class WeightedRandom {
public:
    // Throws ProbabilityError when the weights sum to 0 or less.
    explicit WeightedRandom(std::vector<float> stateWeights);

    int Sample() const;

    // Divides every entry by the sum; a sum <= 0 throws ProbabilityError and leaves the array unchanged.
    static void Normalize(std::vector<float>& a);
    // Normalizes, then turns the entries into running sums.
    static void MakeWeightArraySearchable(std::vector<float>& a);
    // The first index whose running sum reaches s, stepping back over entries that carry no weight.
    static int BinarySearchWeightArrayFromSample(const std::vector<float>& c, float s);

private:
    std::vector<float> stateWeights;
};

} // namespace Lanthorn::Math
