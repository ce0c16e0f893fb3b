#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Utils {

// Makes the toolkit's scene components available to layout files under their class names.
struct UtilComponents {
    static void Register(Platform::ComponentRegistry& registry);
};

} // namespace Utils
