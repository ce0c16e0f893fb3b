/*
 * Defines the small view components used by the view tests and registers them under the names that
 * batches and layouts refer to.
 */
#pragma once

#include "platform/resource/ComponentRegistry.h"
#include "platform/view/BaseView.h"
#include "platform/view/ViewManager.h"

#include <string>
#include <vector>

// Views of the fixture folder. Each records which views were already loaded when it woke.
class FirstView : public Platform::BaseView {
public:
    std::vector<std::string> seenAtAwake;

protected:
    void Awake() override {
        // Reads the static manager instance, so a ViewManager must exist before such a view wakes.
        for (Platform::BaseView* view : Platform::ViewManager::instance->GetAllViews()) {
            seenAtAwake.push_back(view->typeName());
        }
    }
};
class SecondView : public Platform::BaseView {};
class DerivedView : public FirstView {};

// Call this before loading a batch that names these views, as the BaseViewTest constructor does.
inline void RegisterTestViews(Platform::ComponentRegistry& registry) {
    registry.Register<FirstView>("FirstView");
    registry.Register<SecondView>("SecondView");
    registry.Register<DerivedView>("DerivedView");
}
