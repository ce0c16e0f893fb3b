#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Lanthorn::Math {

// An authored list of named probabilities.
class ProbabilityList {
public:
    struct Element {
        std::string name;
        float probability = 0;
        // Authoring aid only.
        bool isLocked = false;
    };

    ProbabilityList() = default;
    explicit ProbabilityList(std::vector<Element> values, float min = 0, float max = 1);

    // Throws std::out_of_range for an index outside the list.
    float Get(int index) const;
    // The first element named exactly `name`, or NaN when there is none.
    float Get(std::string_view name) const;

    const std::vector<Element>& values() const { return _values; }
    float min() const { return _min; }
    float max() const { return _max; }

private:
    float _min = 0;
    float _max = 1;
    std::vector<Element> _values;
};

} // namespace Lanthorn::Math
