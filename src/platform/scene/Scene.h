#pragma once

#include "platform/event/Event.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Component;
class Engine;
class Node;

// The node tree of a running engine, with the bookkeeping of the frame: which components to
// start, deferred destroys, and objects whose memory waits for the end of the frame.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return _engine; }

    // The tree's root; canvases are its children. Its size is the output size.
    Node& root() const { return *_root; }
    // An inactive holding place where templates are built before they join the tree.
    Node& staging() const { return *_staging; }
    Node* Find(std::string_view path) const;

    Vec2 outputSize() const { return _outputSize; }
    void SetOutputSize(Vec2 size);
    Event<Vec2> onResize;

    // Problems found while binding layouts (missing children and components), in order.
    const std::vector<std::string>& layoutErrors() const { return _layoutErrors; }
    void ReportLayoutError(std::string message);
    void ClearLayoutErrors() { _layoutErrors.clear(); }
    // Required children a component did not find when it woke, each also a layout error. A layout
    // that gains one while it is instantiated or first activated has failed to load.
    const std::vector<std::string>& bindFailures() const { return _bindFailures; }
    void ReportBindFailure(std::string message);

    // Counts changes of the tree's shape: nodes added, moved, shown, hidden or destroyed, components
    // added, enabled, disabled or removed. Work that depends only on those keeps its answer while
    // the count stays.
    std::uint64_t shapeVersion() const { return _shapeVersion; }
    void MarkShapeChanged() { ++_shapeVersion; }
    // Counts possible changes of placement: each time a node's rectangle was handed out to be changed,
    // and output size changes. Reading the count does not tell what moved, only that nothing did.
    std::uint64_t placementVersion() const { return _placementVersion; }
    void MarkPlacementChanged() { ++_placementVersion; }

    // Frame stages, called by the engine.
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();

private:
    friend class Node;
    friend class Component;

    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    void Bury(std::unique_ptr<Node> node);
    void Bury(std::unique_ptr<Component> component);
    void CollectLive(Node& node);
    // The live components in tree order, collected again only when the shape changed since.
    void CollectLiveIfChanged();
    void DestroyQueued();

    Engine& _engine;
    std::unique_ptr<Node> _root;
    std::unique_ptr<Node> _staging;
    Vec2 _outputSize{1920, 1080};
    std::vector<Node*> _nodesToDestroy;
    std::vector<Component*> _componentsToDestroy;
    std::vector<std::unique_ptr<Node>> _deadNodes;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    std::vector<Component*> _live;
    std::uint64_t _liveVersion = 0; // the shape the live list was collected from
    bool _liveKnown = false;
    std::uint64_t _shapeVersion = 0;
    std::uint64_t _placementVersion = 0;
    std::vector<std::string> _layoutErrors;
    std::vector<std::string> _bindFailures;
};

} // namespace Platform
