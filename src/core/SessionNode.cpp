/*
 * Keeps handles into a JSON document as a shared root plus a list of steps, and walks those steps
 * again on each get(). Member and Element only copy and extend the path, so the document changes
 * when get() runs, not when a handle is made.
 */
#include "core/SessionNode.h"

#include <utility>

SessionNode::SessionNode() : _document(std::make_shared<SessionJson>(SessionJson::object())) {}

SessionNode::SessionNode(std::shared_ptr<SessionJson> document) : _document(std::move(document)) {}

SessionNode::SessionNode(std::shared_ptr<SessionJson> document, std::vector<Step> path)
    : _document(std::move(document)), _path(std::move(path)) {}

SessionNode SessionNode::Borrowed(SessionJson& node) {
    // Shares no ownership: the aliasing constructor with an empty owner.
    return SessionNode(std::shared_ptr<SessionJson>(std::shared_ptr<SessionJson>(), &node));
}

SessionNode SessionNode::Member(std::string key) const {
    std::vector<Step> path = _path;
    path.emplace_back(std::move(key));
    return SessionNode(_document, std::move(path));
}

SessionNode SessionNode::Element(std::size_t index) const {
    std::vector<Step> path = _path;
    path.emplace_back(index);
    return SessionNode(_document, std::move(path));
}

// Const covers the handle, not the document. With the steps "a" and 2 on an empty root, it adds
// "a" as an object, turns that into an array, fills it with three empty objects and returns the
// third.
SessionJson& SessionNode::get() const {
    SessionJson* node = _document.get();
    for (const Step& step : _path) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            if (!node->is_object()) {
                *node = SessionJson::object();
            }
            const auto found = node->find(*key);
            node = found != node->end() ? &*found : &((*node)[*key] = SessionJson::object());
            continue;
        }
        const std::size_t index = std::get<std::size_t>(step);
        if (!node->is_array()) {
            *node = SessionJson::array();
        }
        while (node->size() <= index) {
            node->push_back(SessionJson::object());
        }
        node = &(*node)[index];
    }
    return *node;
}
