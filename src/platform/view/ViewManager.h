#pragma once

#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/scene/NodeRef.h"
#include "platform/view/BaseView.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Platform {

// Loads views in batches from Views/<Class>.xml under a named UI layer, keeps one view per class and
// unloads them. A view class is the component registered under its name on the layout's root node.
// Layout: <ViewManager/> on a node that lives for the whole program.
class ViewManager : public Component {
    FT_COMPONENT(ViewManager)

public:
    static inline ViewManager* instance = nullptr;

    static constexpr const char* VIEW_FOLDER = "Views/";

    ViewManager();
    ~ViewManager() override;

    Event<BaseView&> onViewLoaded;
    Event<BaseView&> onViewUnloaded;
    // A view whose layout lacks a child it requires: the class and the binding error. The view is
    // destroyed and the batch goes on without it.
    Event<const std::string&, const std::string&> onViewFailed;

    // Starts loading the classes, one after another and each over at least one frame, under the
    // layer named `canvasName`; returns at once. `onComplete` (may be empty) runs after the batch.
    void LoadViews(std::function<void()> onComplete, const std::string& canvasName,
                   std::vector<std::string> viewTypes);
    // Each loaded class leaves the map, raises onViewUnloaded and is destroyed at the end of the frame.
    void UnloadViews(const std::vector<std::string>& viewTypes);

    // The view registered under exactly class T, or null.
    template <typename T>
    T* GetView() const {
        for (const Entry& entry : _loadedViews) {
            if (entry.node && typeid(*entry.view) == typeid(T)) {
                return static_cast<T*>(entry.view);
            }
        }
        return nullptr;
    }
    BaseView* GetView(std::string_view className) const;
    bool IsLoaded(std::string_view className) const { return GetView(className) != nullptr; }

    void HideAllViews();
    // In load order.
    std::vector<BaseView*> GetAllViews() const;

private:
    struct Entry {
        std::string className;
        BaseView* view;
        NodeRef node;
    };

    Routine LoadBatch(std::function<void()> onComplete, std::string canvasName,
                      std::vector<std::string> viewTypes);
    BaseView* Instantiate(const std::string& className, Node& layer);
    void Prune();

    std::vector<Entry> _loadedViews;
};

} // namespace Platform
