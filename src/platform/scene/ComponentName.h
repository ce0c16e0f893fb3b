#pragma once

#include <string_view>

// The name layout files, the registry and the view manager know a component class by, written
// once, first in the class body: `class GameplayView : public BaseView { FT_COMPONENT(GameplayView) public:
// …`.
#define FT_COMPONENT(Type)                                                                                   \
public:                                                                                                      \
    static constexpr std::string_view componentName = #Type;                                                 \
                                                                                                             \
private:
