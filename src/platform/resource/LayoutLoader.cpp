/*
 * Turns the elements of parsed layout files into live nodes under the scene's staging node, then
 * moves the finished root to its real parent. Instantiate starts Build, which makes one node,
 * applies its attributes and hands the child elements to ApplyChildren; that goes back to Build
 * for nested nodes, to BuildInstance for templates and to ApplyComponent for other tags. A
 * template is built completely before the instance's own attributes, overrides and extra children
 * are laid over it. The recursion shares the depth and node counters and the stack of open
 * templates, so raising and lowering them must stay paired.
 */
#include "platform/resource/LayoutLoader.h"

#include "platform/resource/ComponentRegistry.h"
#include "platform/resource/LayoutFields.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace Platform {

namespace {

// Fractions of a rectangle with y growing downwards: the top presets have y 0, the bottom ones y
// 1. Equal min and max on an axis pin it to one point; different ones stretch it, and
// ApplyNodeFields tests for that difference.
struct AnchorPreset {
    Vec2 min;
    Vec2 max;
    Vec2 pivot;
};

const std::map<std::string, AnchorPreset>& AnchorPresets() {
    static const std::map<std::string, AnchorPreset> presets = {
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"top-left", {{0, 0}, {0, 0}, {0, 0}}},
        {"top", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}},
        {"top-right", {{1, 0}, {1, 0}, {1, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}},
        {"bottom-left", {{0, 1}, {0, 1}, {0, 1}}},
        {"bottom", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}},
        {"bottom-right", {{1, 1}, {1, 1}, {1, 1}}},
        {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
        {"stretch-top", {{0, 0}, {1, 0}, {0.5f, 0}}},
        {"stretch-bottom", {{0, 1}, {1, 1}, {0.5f, 1}}},
        {"stretch-left", {{0, 0}, {0, 1}, {0, 0.5f}}},
        {"stretch-right", {{1, 0}, {1, 1}, {1, 0.5f}}},
    };
    return presets;
}

// Tags that shape the tree instead of naming a component. ApplyComponent uses this to report them
// where they would otherwise pass unnoticed.
bool IsStructural(const char* name) {
    return std::strcmp(name, "Node") == 0 || std::strcmp(name, "Instance") == 0 ||
           std::strcmp(name, "Override") == 0;
}

} // namespace

LayoutLoader::LayoutLoader(Scene& scene, Resources& resources, const ComponentRegistry& registry)
    : _scene(scene), _resources(resources), _registry(registry) {}

void LayoutLoader::Report(const std::string& message) const {
    _scene.ReportLayoutError(message);
}

Node* LayoutLoader::Instantiate(const std::string& path, Node& parent, InstantiateOptions options) {
    // The local pointer keeps the document alive during the build, since the XML nodes being
    // walked point into it.
    auto asset = _resources.Layout(path);
    if (!asset) {
        return nullptr;
    }
    return Instantiate(*asset, parent, options);
}

const StyleSheet* LayoutLoader::styleSheet() const {
    if (!_styleRead) {
        // Set before the attempt, so a missing or malformed style sheet is tried and reported
        // once, not again for each element.
        _styleRead = true;
        // Existence is checked first because Text logs an error for a file it cannot read, and a
        // style sheet is optional.
        if (auto text = _resources.Exists(STYLE_FILE) ? _resources.Text(STYLE_FILE) : nullptr) {
            std::string error;
            _style = StyleSheet::Parse(*text, STYLE_FILE, error);
            if (!_style) {
                Report("Layout style sheet " + error);
            }
        }
    }
    return _style ? &*_style : nullptr;
}

Node* LayoutLoader::Instantiate(const LayoutAsset& asset, Node& parent, InstantiateOptions options) {
    // Only an outermost call starts new counts. A call made while another tree is still being
    // built, for example from a component's Configure, goes on with that tree's counts, so nesting
    // calls does not get round the limits.
    if (_depth == 0) {
        _nodes = 0;
        _cut = false;
    }
    Node* root = Build(asset.root(), _scene.staging(), asset.path, "");
    if (root == nullptr) {
        return nullptr;
    }
    root->setSourceFile(asset.path);
    // Counted after the build and before activation, so only failures added by activating or
    // attaching this tree make the call fail.
    const std::size_t failures = _scene.bindFailures().size();
    // Applied while the root is still under staging, so it reaches the parent with its final
    // active flag. An unset option leaves the flag the layout gave.
    if (options.active) {
        root->SetActive(*options.active);
    }
    root->SetParent(parent, options.siblingIndex);
    // A tree that gained a bind failure is not left half working: it is destroyed at once and the
    // caller gets null, as for a missing file.
    if (_scene.bindFailures().size() != failures) {
        root->DestroyImmediate();
        return nullptr;
    }
    return root;
}

// Call this after everything that may read the fields, because whatever has not been read by then
// is reported as unknown. The ignored names are those the loader takes straight from the element.
void LayoutLoader::WarnUnread(const LayoutFields& fields, std::initializer_list<const char*> ignored) const {
    std::set<std::string> skip;
    for (const char* name : ignored) {
        skip.insert(name);
    }
    for (const std::string& name : fields.Unread(skip)) {
        Report("Layout " + fields.file() + ": " + fields.where() + ": unknown field '" + name + "'");
    }
}

// Each field falls back to the node's present value, so the same code serves new nodes, instance
// roots and override targets: an attribute that is not given leaves what was there.
void LayoutLoader::ApplyNodeFields(Node& node, const LayoutFields& fields) const {
    RectTransform& r = node.rect();
    if (fields.Has("anchor")) {
        const std::string name = fields.String("anchor", "");
        const auto& presets = AnchorPresets();
        if (auto it = presets.find(name); it != presets.end()) {
            r.anchorMin = it->second.min;
            r.anchorMax = it->second.max;
            r.pivot = it->second.pivot;
            // A stretched axis starts with no size of its own. With "stretch-top", x runs from 0
            // to 1 and size.x becomes 0, while y is 0 at both ends and size.y is kept.
            if (it->second.min.x != it->second.max.x) {
                r.size.x = 0;
            }
            if (it->second.min.y != it->second.max.y) {
                r.size.y = 0;
            }
        } else {
            fields.Error("anchor", "unknown anchor '" + name + "'");
        }
    }
    // The single fields are read after the preset so that they can refine it; a size given beside
    // a stretch anchor replaces the zero set above.
    r.anchorMin = fields.Vector("anchorMin", r.anchorMin);
    r.anchorMax = fields.Vector("anchorMax", r.anchorMax);
    r.pivot = fields.Vector("pivot", r.pivot);
    r.position = fields.Vector("position", r.position);
    r.size = fields.Vector("size", r.size);
    // Layouts scale in two dimensions; z keeps its value.
    const Vec2 scale = fields.Vector("scale", {r.scale.x, r.scale.y});
    r.scale = {scale.x, scale.y, r.scale.z};
    r.rotation = fields.Float("rotation", r.rotation);
    r.z = fields.Float("z", r.z);
    if (fields.Has("name")) {
        node.setName(fields.String("name", node.name()));
    }
    node.SetActive(fields.Bool("active", node.activeSelf()));
}

Node* LayoutLoader::Build(pugi::xml_node element, Node& parent, const std::string& file,
                          const std::string& where) {
    const std::string name = element.attribute("name").value();
    // The path used in messages, starting at the root of the current file: inside "Menu/Top", a
    // node "Score" becomes "Menu/Top/Score".
    const std::string here = where.empty() ? name : where + "/" + name;
    // Both tests come before the node is made. The root is built at depth 0, so depths 0 to 127
    // give the 128 levels allowed, and a node is refused once 20000 exist.
    if (_depth >= MAX_DEPTH || _nodes >= MAX_NODES) {
        // Only the first cut of a tree is reported; otherwise a tree over the node limit would add
        // a message for every further element.
        if (!std::exchange(_cut, true)) {
            Report("Layout " + file + ": node '" + here + "': the tree is cut here, at " +
                   (_depth >= MAX_DEPTH ? std::to_string(MAX_DEPTH) + " levels"
                                        : std::to_string(MAX_NODES) + " nodes"));
        }
        return nullptr;
    }
    ++_nodes;
    Node& node = parent.AddChild(name);
    const LayoutFields fields(
        element, file, "node '" + here + "'", [this](const std::string& m) { Report(m); }, styleSheet());
    ApplyNodeFields(node, fields);
    WarnUnread(fields, {});
    // Raised only around the children, so siblings are built at equal depth.
    ++_depth;
    ApplyChildren(element, node, file, here);
    --_depth;
    return &node;
}

void LayoutLoader::ApplyChildren(pugi::xml_node element, Node& node, const std::string& file,
                                 const std::string& where) {
    // Component tags seen under this one element. A repeat is reported and still applied.
    std::set<std::string> components;
    for (pugi::xml_node child : element.children()) {
        // Comments and text between the elements are skipped.
        if (child.type() != pugi::node_element) {
            continue;
        }
        const char* tag = child.name();
        if (std::strcmp(tag, "Node") == 0) {
            Build(child, node, file, where);
        } else if (std::strcmp(tag, "Instance") == 0) {
            BuildInstance(child, node, file, where);
        } else if (std::strcmp(tag, "Override") == 0) {
            Report("Layout " + file + ": node '" + where + "': <Override> belongs inside <Instance>");
        } else {
            // Its fields would quietly configure the first one again.
            if (!components.insert(tag).second) {
                Report("Layout " + file + ": node '" + where + "': a second <" + tag +
                       ">; a node has one component of each kind");
            }
            ApplyComponent(child, node, file, where);
        }
    }
}

// Looks for a component of this type on the node before creating one. That is how an instance or
// override changes a component the template already made: Configure runs again on the same object
// with the new element's fields.
void LayoutLoader::ApplyComponent(pugi::xml_node element, Node& node, const std::string& file,
                                  const std::string& where) {
    const std::string type = element.name();
    Component* component = nullptr;
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        if (node.component(i).typeName() == type) {
            component = &node.component(i);
            break;
        }
    }
    if (component == nullptr) {
        auto created = _registry.Create(type);
        if (!created) {
            Report("Layout " + file + ": node '" + where + "': unknown component <" + type + ">");
            return;
        }
        component = &node.AddComponent(std::move(created));
    }
    const LayoutFields fields(
        element, file, "node '" + where + "'", [this](const std::string& m) { Report(m); }, styleSheet());
    // The present state is the fallback, so configuring a component again without the attribute
    // does not switch it back on.
    component->setEnabled(fields.Bool("enabled", component->enabled()));
    component->Configure(fields);
    // Has to follow Configure, which is where the component reads its own fields.
    WarnUnread(fields, {});
    // Misplaced structural tags are reported and not built. Other child elements raise no report
    // here.
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element && IsStructural(child.name())) {
            Report("Layout " + file + ": node '" + where + "': <" + child.name() + "> inside component <" +
                   type + ">");
        }
    }
}

Node* LayoutLoader::BuildInstance(pugi::xml_node element, Node& parent, const std::string& file,
                                  const std::string& where) {
    const std::string templateName = element.attribute("template").value();
    const std::string templatePath = TEMPLATE_FOLDER + templateName;
    if (templateName.empty()) {
        Report("Layout " + file + ": node '" + where + "': <Instance> without template");
        return nullptr;
    }
    // The stack holds the templates whose own files are being built now, so a cycle such as A, B,
    // A is stopped at the second A.
    if (std::find(_templateStack.begin(), _templateStack.end(), templatePath) != _templateStack.end()) {
        Report("Layout " + file + ": node '" + where + "': template " + templateName + " includes itself");
        return nullptr;
    }
    auto asset = _resources.Layout(templatePath);
    if (!asset) {
        Report("Layout " + file + ": node '" + where + "': missing template " + templateName);
        return nullptr;
    }
    _templateStack.push_back(templatePath);
    // The path starts again at "", so messages from inside the template name its file and its own
    // nodes.
    Node* root = Build(asset->root(), parent, asset->path, "");
    // Popped before the instance's children are handled: they belong to the outer file, and may
    // use the same template again without counting as a cycle.
    _templateStack.pop_back();
    // Build returns null at the depth or node limit; the instance's overrides and children are
    // then dropped too.
    if (root == nullptr) {
        return nullptr;
    }
    root->setSourceFile(asset->path);

    // Without a name attribute the root keeps the template's name, and messages use that.
    const std::string name = element.attribute("name") ? element.attribute("name").value() : root->name();
    const std::string here = where.empty() ? name : where + "/" + name;
    const LayoutFields fields(
        element, file, "instance '" + here + "'", [this](const std::string& m) { Report(m); }, styleSheet());
    ApplyNodeFields(*root, fields);
    // "template" was read directly from the element above, so the fields would list it as unread.
    WarnUnread(fields, {"template"});
    // The template's root took the current depth, and nodes added here lie one level below it.
    ++_depth;
    // Children apply in document order, so an override comes after the nodes added by elements
    // written before it.
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "Override") == 0) {
            ApplyOverride(child, *root, file, here);
        } else if (std::strcmp(child.name(), "Node") == 0) {
            Build(child, *root, file, here);
        } else if (std::strcmp(child.name(), "Instance") == 0) {
            BuildInstance(child, *root, file, here);
        } else {
            ApplyComponent(child, *root, file, here);
        }
    }
    --_depth;
    return root;
}

void LayoutLoader::ApplyOverride(pugi::xml_node element, Node& root, const std::string& file,
                                 const std::string& where) {
    const std::string path = element.attribute("path").value();
    // An empty or absent path means the instance's root itself.
    Node* target = path.empty() ? &root : root.Find(path);
    if (target == nullptr) {
        Report("Layout " + file + ": instance '" + where + "': override of missing child '" + path + "'");
        return;
    }
    const std::string here = path.empty() ? where : where + "/" + path;
    const LayoutFields fields(
        element, file, "override '" + here + "'", [this](const std::string& m) { Report(m); }, styleSheet());
    ApplyNodeFields(*target, fields);
    WarnUnread(fields, {"path"});
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "Node") == 0) {
            Build(child, *target, file, here);
        } else if (std::strcmp(child.name(), "Instance") == 0) {
            BuildInstance(child, *target, file, here);
        } else if (std::strcmp(child.name(), "Override") == 0) {
            Report("Layout " + file + ": override '" + here + "': overrides do not nest; use a longer path");
        } else {
            ApplyComponent(child, *target, file, here);
        }
    }
}

} // namespace Platform
