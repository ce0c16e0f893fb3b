#pragma once

#include <vector>

namespace Lanthorn::Math {

// A Markov chain over numbered states: edited as a table of relative weights, then prepared and sampled.
// Misuse throws ProbabilityError.
class ProbabilityTransitionModel {
public:
    explicit ProbabilityTransitionModel(int uniqueStateCount);

    const int STATE_COUNT;

    // The weight of moving from state i to state j; refused once prepared or when negative.
    void Set(int i, int j, float value);
    // The probability of moving from i to j once prepared (before, the difference of raw neighbours).
    float Get(int i, int j) const;

    // Freezes the table and makes every row searchable; only once.
    void Prepare();
    int Transition(int currentState) const;

private:
    std::vector<std::vector<float>> binarySearchPModel;
    bool validated = false;
};

} // namespace Lanthorn::Math
