#include "platform/resource/XmlDepth.h"

namespace Platform {

namespace {

// The library's traversal keeps no stack of its own, however deep the document.
class DepthWalker : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element && depth() >= XmlDepth::MAX_DEPTH) {
            found = node;
            return false;
        }
        return true;
    }

    pugi::xml_node found;
};

} // namespace

pugi::xml_node XmlDepth::FirstTooDeep(const pugi::xml_document& document) {
    DepthWalker walker;
    pugi::xml_node root = document;
    root.traverse(walker);
    return walker.found;
}

std::string XmlDepth::Problem() {
    return "elements nest deeper than " + std::to_string(MAX_DEPTH) + " levels";
}

} // namespace Platform
