#pragma once

#include "core/SessionNode.h"
#include "core/SessionValue.h"

#include <utility>

// A typed view over one object node of the session document: reading a property parses the node's
// value, writing it sets the value, so the document is the only storage.
//
// A state made on its own holds a document of its own until the session moves its node into one of
// its arrays and re-points the state there. The state finds its node through a handle each time, so
// it keeps working however the document grows around it.
class IState {
public:
    virtual ~IState() = default;
    IState(const IState&) = delete;
    IState& operator=(const IState&) = delete;

    SessionJson& json() const { return _node.get(); }
    const SessionNode& node() const { return _node; }
    // Re-points the state at a node of the caller's, who keeps it alive; nothing is copied.
    void setJson(SessionJson& node) { setNode(SessionNode::Borrowed(node)); }
    // Re-points the state at a node of a session document; nothing is copied.
    virtual void setNode(SessionNode node);

protected:
    IState() = default;
    explicit IState(SessionNode node) : _node(std::move(node)) {}

private:
    SessionNode _node;
};
