#pragma once

#include "core/SessionValue.h"

#include <memory>

// A typed view over one object node of the session document: reading a property parses the node's
// value, writing it sets the value, so the document is the only storage.
//
// A state made on its own owns a fresh node until the session moves that node into one of its
// arrays and re-points the state at it. The session re-points every state of a list whenever the
// list's array changes shape (elements of a JSON array move when the array grows), so a state
// never refers to a moved node. An object that gains members copies the members it has, so every
// object above a wrapped node keeps room for the keys that may still be added to it.
class IState {
public:
    virtual ~IState() = default;
    IState(const IState&) = delete;
    IState& operator=(const IState&) = delete;

    SessionJson& json() const { return *_node; }
    // Re-points the state at another node; nothing is copied.
    virtual void setJson(SessionJson& node);

protected:
    IState();

private:
    std::unique_ptr<SessionJson> _own;
    SessionJson* _node;
};
