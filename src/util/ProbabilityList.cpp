/*
 * Looks up authored probabilities by position or by name, reporting a miss by exception or by NaN
 * respectively.
 */
#include "util/ProbabilityList.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Lanthorn::Math {

ProbabilityList::ProbabilityList(std::vector<Element> values, float min, float max)
    : _min(min), _max(max), _values(std::move(values)) {}

float ProbabilityList::Get(int index) const {
    // Checked before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0) {
        throw std::out_of_range("ProbabilityList index out of range");
    }
    return _values.at(static_cast<std::size_t>(index)).probability;
}

float ProbabilityList::Get(std::string_view name) const {
    for (const Element& element : _values) {
        if (element.name == name) {
            return element.probability;
        }
    }
    // NaN never equals itself, so callers must test with std::isnan.
    return std::numeric_limits<float>::quiet_NaN();
}

} // namespace Lanthorn::Math
