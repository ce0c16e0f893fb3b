#pragma once

#include "core/SessionValue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A handle on one node of a session document: the document, shared by every handle into it, and the
// steps from its root. The node is looked up on each access, so a handle never refers to a node that
// moved when an array or object above it grew, and a document lives as long as a handle into it.
class SessionNode {
public:
    // The root of a document of its own, an empty object.
    SessionNode();
    // The root of a shared document.
    explicit SessionNode(std::shared_ptr<SessionJson> document);
    // A node that its owner keeps alive for as long as the handle is used (a state wrapping a node
    // of the caller's).
    static SessionNode Borrowed(SessionJson& node);

    SessionNode Member(std::string key) const;
    SessionNode Element(std::size_t index) const;

    // The node. A step that finds nothing makes its node: a missing member or element becomes an
    // empty object, a node in the way of a step becomes the object or array the step needs.
    SessionJson& get() const;

private:
    using Step = std::variant<std::string, std::size_t>;

    SessionNode(std::shared_ptr<SessionJson> document, std::vector<Step> path);

    std::shared_ptr<SessionJson> _document;
    std::vector<Step> _path;
};
