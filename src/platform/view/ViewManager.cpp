/*
 * Runs a coroutine that takes each requested class through loading, instantiation, a trial
 * activation and deactivation, and records it in _loadedViews. Lookups, hiding and unloading work
 * from that list. Each entry pairs a raw view pointer with a node reference, and the pointer may
 * be used only while the reference still holds, because nodes can be destroyed without the manager
 * being told.
 */
#include "platform/view/ViewManager.h"

#include "platform/resource/LayoutLoader.h"
#include "platform/resource/Resources.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Platform {

ViewManager::ViewManager() {
    instance = this;
}

ViewManager::~ViewManager() {
    // A manager constructed later has taken over the pointer, so an older one must not clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

void ViewManager::LoadViews(std::function<void()> onComplete, const std::string& canvasName,
                            std::vector<std::string> viewTypes) {
    StartRoutine(LoadBatch(std::move(onComplete), canvasName, std::move(viewTypes)));
}

// The parameters are taken by value because the coroutine outlives the LoadViews call and keeps
// them in its frame.
Routine ViewManager::LoadBatch(std::function<void()> onComplete, std::string canvasName,
                               std::vector<std::string> viewTypes) {
    Canvas* canvas = Canvas::Find(node().scene(), canvasName);
    if (canvas == nullptr) {
        Log::Error("Canvas '" + canvasName + "' not found!");
        co_return;
    }
    // The layer is held by reference object because it can be destroyed while the batch waits; it
    // is tested again after each load.
    const NodeRef layer = canvas->node().ref();
    for (const std::string& className : viewTypes) {
        // This also catches a class named twice in one batch, since the first copy is registered
        // by then.
        if (IsLoaded(className)) {
            Log::Error(className + " is already already loaded!");
            continue;
        }
        Log::Info("Loading " + className);
        const std::string path = VIEW_FOLDER + className;
        Resources& resources = engine().resources();
        if (!resources.Exists(path + ".xml")) {
            Log::Error("Unable to find view at " + path);
            continue;
        }
        const auto request = resources.LoadAsync({path});
        while (!request->done()) {
            co_await WaitEndOfFrame();
        }
        if (!request->failed().empty() || !layer) {
            Log::Error("Unable to find view at " + path);
            continue;
        }
        Log::Info("Instantiating " + className);
        BaseView* view = Instantiate(className, *layer.get());
        if (view == nullptr) {
            continue;
        }
        Log::Info("Activating " + className);
        const NodeRef viewNode = view->node().ref();
        const std::vector<std::string>& failures = node().scene().bindFailures();
        const std::size_t failuresBefore = failures.size();
        // The entry is added before activation, so code that runs during activation can already
        // find the view through GetView. A failure takes it out again.
        _loadedViews.push_back({className, view, viewNode});
        viewNode->SetActive(true);
        // A binding failure shows up only as growth of the scene's list, so the count from before
        // activation is compared with the one after.
        if (failures.size() != failuresBefore) {
            const std::string error = failures.back();
            Log::Error(className + " failed to load: " + error);
            std::erase_if(_loadedViews, [view](const Entry& e) { return e.view == view; });
            // Activation may itself have destroyed the node.
            if (viewNode) {
                viewNode->DestroyImmediate();
            }
            onViewFailed.Raise(className, error);
            continue;
        }
        co_await WaitEndOfFrame();
        if (viewNode) {
            // The view stays active for a frame and is then switched off directly, not through
            // Hide, so onHide is not raised for it.
            viewNode->SetActive(false);
            onViewLoaded.Raise(*view);
        }
    }
    if (onComplete) {
        onComplete();
    }
}

BaseView* ViewManager::Instantiate(const std::string& className, Node& layer) {
    const std::string path = VIEW_FOLDER + className;
    // Created inactive, so the component check and the reset of the root's transform come before
    // activation.
    Node* root = engine().layouts().Instantiate(path, layer, {.active = false});
    if (root == nullptr) {
        Log::Error("Unable to find view at " + path);
        return nullptr;
    }
    BaseView* view = nullptr;
    for (BaseView* candidate : root->GetComponents<BaseView>()) {
        if (candidate->typeName() == className) {
            view = candidate;
            break;
        }
    }
    if (view == nullptr) {
        Log::Error("The view at " + path + " has no " + className + " component on its root");
        root->DestroyImmediate();
        return nullptr;
    }
    // Position, scale and rotation from the layout are overwritten here; size, anchors and pivot
    // are kept.
    RectTransform& rect = root->rect();
    rect.position = {0, 0};
    rect.scale = {1, 1, 1};
    rect.rotation = 0;
    return view;
}

void ViewManager::UnloadViews(const std::vector<std::string>& viewTypes) {
    // Dropping dead entries first means a view destroyed elsewhere is reported as not loaded, and
    // its stale pointer is never passed to the event.
    Prune();
    for (const std::string& className : viewTypes) {
        const auto it = std::find_if(_loadedViews.begin(), _loadedViews.end(),
                                     [&](const Entry& e) { return e.className == className; });
        if (it == _loadedViews.end()) {
            Log::Error(className + " is not loaded!");
            continue;
        }
        // The entry is copied because erasing invalidates the iterator. It leaves the list before
        // the event, so handlers already see the class as unloaded.
        const Entry entry = *it;
        _loadedViews.erase(it);
        onViewUnloaded.Raise(*entry.view);
        // A handler of the event may have destroyed the node.
        if (entry.node) {
            entry.node->Destroy();
        }
    }
}

BaseView* ViewManager::GetView(std::string_view className) const {
    for (const Entry& entry : _loadedViews) {
        if (entry.node && entry.className == className) {
            return entry.view;
        }
    }
    return nullptr;
}

void ViewManager::HideAllViews() {
    // GetAllViews returns a separate list, so changes to _loadedViews cannot disturb this loop.
    for (BaseView* view : GetAllViews()) {
        view->Hide();
    }
}

std::vector<BaseView*> ViewManager::GetAllViews() const {
    std::vector<BaseView*> views;
    for (const Entry& entry : _loadedViews) {
        if (entry.node) {
            views.push_back(entry.view);
        }
    }
    return views;
}

void ViewManager::Prune() {
    std::erase_if(_loadedViews, [](const Entry& e) { return !e.node; });
}

} // namespace Platform
