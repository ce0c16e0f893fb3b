/*
 * Provides small views for the fixture layouts and registers them. FirstView records the views
 * that the manager knows when it wakes, which makes load order visible to tests; DerivedView
 * inherits that and serves to test lookup by exact class.
 */
#pragma once

#include "platform/resource/ComponentRegistry.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"
#include "platform/view/ViewManager.h"

#include <string>
#include <vector>

// Views of the fixture folder. Each records which views were already loaded when it woke.
class FirstView : public Platform::BaseView {
    FT_COMPONENT(FirstView)

public:
    std::vector<std::string> seenAtAwake;

protected:
    void Awake() override {
        for (Platform::BaseView* view : Platform::ViewManager::instance->GetAllViews()) {
            // The waking view is already in the manager's list, so it records its own name too.
            seenAtAwake.push_back(view->typeName());
        }
    }
};
class SecondView : public Platform::BaseView {
    FT_COMPONENT(SecondView)
};
class DerivedView : public FirstView {
    FT_COMPONENT(DerivedView)
};

inline void RegisterTestViews(Platform::ComponentRegistry& registry) {
    registry.Register<FirstView>();
    registry.Register<SecondView>();
    registry.Register<DerivedView>();
}
