#pragma once

#include "platform/resource/LayoutAsset.h"
#include "platform/resource/StyleSheet.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

class ComponentRegistry;
class LayoutFields;
class Node;
class Resources;
class Scene;

struct InstantiateOptions {
    // Overrides the root's authored active flag.
    std::optional<bool> active;
    // Position among the parent's children; last when negative.
    int siblingIndex = -1;
};

// Builds node trees from layout files. The whole tree, with nested templates and their overrides,
// is built and configured first; only then is it attached to its parent, so every component's
// Awake sees the complete tree. Problems are reported to the scene's layout errors.
//
// Templates inside templates can nest a tree deeper, and make it larger, than any one file does;
// a tree is cut at MAX_DEPTH levels and MAX_NODES nodes, with an error naming where.
class LayoutLoader {
public:
    LayoutLoader(Scene& scene, Resources& resources, const ComponentRegistry& registry);

    // "Views/HudView", "Prefabs/PaperSwapControl"; null when the file is missing or malformed.
    Node* Instantiate(const std::string& path, Node& parent, InstantiateOptions options = {});
    Node* Instantiate(const LayoutAsset& asset, Node& parent, InstantiateOptions options = {});

    static constexpr const char* TEMPLATE_FOLDER = "Prefabs/";
    // The colours and text styles layouts may name; a tree without one knows only #RRGGBB colours.
    static constexpr const char* STYLE_FILE = "Style.xml";
    static constexpr int MAX_DEPTH = 128;
    static constexpr int MAX_NODES = 20000;

private:
    Node* Build(pugi::xml_node element, Node& parent, const std::string& file, const std::string& where);
    Node* BuildInstance(pugi::xml_node element, Node& parent, const std::string& file,
                        const std::string& where);
    void ApplyNodeFields(Node& node, const LayoutFields& fields) const;
    void ApplyChildren(pugi::xml_node element, Node& node, const std::string& file, const std::string& where);
    void ApplyComponent(pugi::xml_node element, Node& node, const std::string& file,
                        const std::string& where);
    void ApplyOverride(pugi::xml_node element, Node& root, const std::string& file, const std::string& where);
    void WarnUnread(const LayoutFields& fields, std::initializer_list<const char*> ignored) const;
    void Report(const std::string& message) const;
    // Read on first use.
    const StyleSheet* styleSheet() const;

    Scene& _scene;
    Resources& _resources;
    const ComponentRegistry& _registry;
    std::vector<std::string> _templateStack;
    mutable bool _styleRead = false;
    mutable std::optional<StyleSheet> _style;
    // Of the tree being built.
    int _depth = 0;
    int _nodes = 0;
    bool _cut = false;
};

} // namespace Platform
