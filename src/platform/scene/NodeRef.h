#pragma once

#include <memory>

namespace Platform {

class Node;

// A reference to a node that turns null once the node is destroyed.
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(std::shared_ptr<Node*> slot) : _slot(std::move(slot)) {}

    Node* get() const { return _slot ? *_slot : nullptr; }
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.get() == b.get(); }

private:
    std::shared_ptr<Node*> _slot;
};

} // namespace Platform
