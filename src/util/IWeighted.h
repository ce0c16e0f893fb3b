#pragma once

namespace Utils {

// An item that weighted choice can draw.
class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int GetWeight() const = 0;
};

} // namespace Utils
