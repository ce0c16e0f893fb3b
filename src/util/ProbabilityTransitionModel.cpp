/*
 * Keeps a square table with one row per current state and one column per next state. Callers fill
 * it through Set, call Prepare once, then draw next states with Transition. The validated flag
 * separates the two phases: Set works only before Prepare, Transition only after.
 */
#include "util/ProbabilityTransitionModel.h"

#include "platform/service/Random.h"
#include "util/ProbabilityError.h"
#include "util/WeightedRandom.h"

#include <cstddef>

namespace Lanthorn::Math {

ProbabilityTransitionModel::ProbabilityTransitionModel(int uniqueStateCount)
    : STATE_COUNT(uniqueStateCount),
      binarySearchPModel(static_cast<std::size_t>(uniqueStateCount),
                         std::vector<float>(static_cast<std::size_t>(uniqueStateCount), 0.0f)) {}

void ProbabilityTransitionModel::Set(int i, int j, float value) {
    if (validated) {
        throw ProbabilityError("Cannot set probabilities after calling Prepare().");
    }
    if (value < 0) {
        throw ProbabilityError("Probability cannot be negative.");
    }
    binarySearchPModel.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(j)) = value;
}

float ProbabilityTransitionModel::Get(int i, int j) const {
    const std::vector<float>& row = binarySearchPModel.at(static_cast<std::size_t>(i));
    const float value = row.at(static_cast<std::size_t>(j));
    // A prepared row holds running sums, so one entry is its value minus its left neighbour's;
    // column 0 has none. For a row of 0.25, 1.0, column 1 gives 0.75.
    return j == 0 ? value : value - row[static_cast<std::size_t>(j) - 1];
}

void ProbabilityTransitionModel::Prepare() {
    if (validated) {
        throw ProbabilityError("Model has already been prepared.");
    }
    // Rows are rewritten in place, so a second pass would take running sums for weights; the check
    // above prevents that.
    for (std::vector<float>& row : binarySearchPModel) {
        WeightedRandom::MakeWeightArraySearchable(row);
    }
    validated = true;
}

int ProbabilityTransitionModel::Transition(int currentState) const {
    if (!validated) {
        throw ProbabilityError("Please Prepare() model before using.");
    }
    return WeightedRandom::BinarySearchWeightArrayFromSample(
        binarySearchPModel.at(static_cast<std::size_t>(currentState)), Platform::Random::Value());
}

} // namespace Lanthorn::Math
