#pragma once

#include <stdexcept>

namespace Lanthorn::Math {

// Misuse of a probability model by game code: a model built from bad weights or used out of order.
// These are programming errors, not data errors, so they are thrown rather than returned.
class ProbabilityError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace Lanthorn::Math
