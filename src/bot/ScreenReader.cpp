/*
 * Turns the live view tree into lists of things a bot can click, and keeps a record of which view
 * classes have been up. The first Watch that finds a view manager subscribes to its load and
 * unload events and to the show and hide of each view, which keep a flag per view in _views. Read
 * and IsShown trust that flag together with the view's present state, so they report nothing until
 * Watch has run. Points and node pointers describe the tree at the moment of reading.
 */
#include "bot/ScreenReader.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/view/BaseView.h"
#include "platform/view/ViewManager.h"
#include "views/map/BuildingControl.h"

#include <algorithm>

namespace {

// Heights down a building's picture, from its top, where the bot may click it.
constexpr float BUILDING_SPOTS[] = {0.5f, 0.7f, 0.85f, 0.35f};

// Climbs from the node and puts each parent's name in front, stopping before the root, whose own
// name is left out: "Option1", then "Panel/Option1". The root itself gives an empty path.
std::string PathBelow(const Platform::Node& node, const Platform::Node& root) {
    std::string path;
    for (const Platform::Node* n = &node; n != nullptr && n != &root; n = n->parent()) {
        path = path.empty() ? n->name() : n->name() + "/" + path;
    }
    return path;
}

std::string FirstText(const Platform::Node& node) {
    const auto texts = node.GetComponentsInChildren<Platform::Text>(false);
    return texts.empty() ? std::string{} : texts.front()->text();
}

} // namespace

const BotTarget* BotScreen::Find(std::string_view path) const {
    for (const BotTarget& target : targets) {
        if (target.path == path) {
            return &target;
        }
    }
    return nullptr;
}

// A match must start at a path segment. For "Continue" (8 characters), "Panel/Continue" (14) fits
// because the character at 14 - 8 - 1 = 5 is a slash, while "Panel/DisContinue" does not. The
// equal-size test comes first so that the index never drops below zero.
const BotTarget* BotScreen::FindEnding(std::string_view name) const {
    for (const BotTarget& target : targets) {
        const std::string_view path = target.path;
        if (path.size() >= name.size() && path.substr(path.size() - name.size()) == name &&
            (path.size() == name.size() || path[path.size() - name.size() - 1] == '/')) {
            return &target;
        }
    }
    return nullptr;
}

Platform::Vec2 ScreenReader::OpenSpot(const Platform::Node& building) const {
    // A building's label pops up over its roof and the President may stand at its door: a person
    // clicks the part of the front that shows.
    const Platform::Rect r = building.localRect();
    const Platform::Transform2D world = building.worldTransform();
    // The spots are tried in the order of the table, halfway across, and the first open one wins.
    // With y = 10 and a height of 200 the local heights are 110, 150, 180 and last 80.
    for (const float down : BUILDING_SPOTS) {
        const Platform::Vec2 point = world.Apply({r.x + r.width / 2, r.y + r.height * down});
        const Platform::Node* hit = _engine.input().Raycast(point);
        if (hit != nullptr && hit->IsDescendantOf(building)) {
            return point;
        }
    }
    // With all four spots covered the centre is returned all the same, so a building's point may
    // still be blocked; Reachable tells.
    return building.worldCenter();
}

// Casts against the scene as it is now, at the point stored by Read, so the answer can change
// between the two. The target's node is dereferenced and must still exist.
bool ScreenReader::Reachable(const BotTarget& target) const {
    const Platform::Node* hit = _engine.input().Raycast(target.point);
    return target.node != nullptr && hit != nullptr && hit->IsDescendantOf(*target.node);
}

std::vector<BotScreen> ScreenReader::Read() const {
    std::vector<BotScreen> screens;
    if (Platform::ViewManager::instance == nullptr) {
        return screens;
    }
    for (Platform::BaseView* view : Platform::ViewManager::instance->GetAllViews()) {
        if (!Shown(*view)) {
            continue;
        }
        BotScreen screen{view->typeName(), {}};
        const Platform::Node& root = view->node();
        // Controls go in ahead of buildings, and both searches of BotScreen return the first
        // match, so a control wins over a building with the same path.
        for (Platform::Selectable* control : root.GetComponentsInChildren<Platform::Selectable>(false)) {
            const Platform::Vec2 point = control->node().worldCenter();
            if (!control->isActiveAndEnabled() || !control->IsInteractable()) {
                continue;
            }
            const auto* toggle = dynamic_cast<const Platform::Toggle*>(control);
            screen.targets.push_back({PathBelow(control->node(), root), FirstText(control->node()), point,
                                      toggle != nullptr && toggle->isOn(), &control->node()});
        }
        // Buildings carry an empty label and are never on, so they have to be found by path.
        for (BuildingControl* building : root.GetComponentsInChildren<BuildingControl>(false)) {
            if (building->isAvailable() && building->isClickable) {
                screen.targets.push_back({PathBelow(building->node(), root),
                                          {},
                                          OpenSpot(building->node()),
                                          false,
                                          &building->node()});
            }
        }
        screens.push_back(std::move(screen));
    }
    return screens;
}

void ScreenReader::Note(const Platform::BaseView& view) {
    const std::string& name = view.typeName();
    if (std::find(_everShown.begin(), _everShown.end(), name) == _everShown.end()) {
        _everShown.push_back(name);
    }
}

void ScreenReader::Watch() {
    Platform::ViewManager* manager = Platform::ViewManager::instance;
    if (manager == nullptr) {
        return;
    }
    if (_loaded.active()) {
        // The overlay comes up for a flight or the saving indicator without a show of its own.
        for (const auto& [view, watched] : _views) {
            // This only adds to the everShown list. The shown flag stays as it was, so Read still
            // leaves out a view that came up without a show event.
            if (view->visible() && view->node().activeInHierarchy()) {
                Note(*view);
            }
        }
        return;
    }
    _loaded = manager->onViewLoaded.Subscribe([this](Platform::BaseView& view) { Follow(view); });
    _unloaded = manager->onViewUnloaded.Subscribe([this](Platform::BaseView& view) { _views.erase(&view); });
    // Views loaded before the subscription raise no load event here, so they are picked up by
    // hand. Each starts as not shown and counts only from its next show.
    for (Platform::BaseView* view : manager->GetAllViews()) {
        Follow(*view);
    }
}

// Following a view again resets its flag and replaces both subscriptions. Entries are keyed by the
// view's address, which is why the unload handler erases them: a later view could get the same
// address.
void ScreenReader::Follow(Platform::BaseView& view) {
    Watched& watched = _views[&view];
    watched.shown = false;
    watched.show = view.onShow.Subscribe([this](Platform::BaseView& shown) {
        _views[&shown].shown = true;
        Note(shown);
    });
    watched.hide =
        view.onHide.Subscribe([this](Platform::BaseView& hidden) { _views[&hidden].shown = false; });
}

// The flag alone is not enough, as a view can be made invisible or have a parent switched off
// without a hide event. An unknown view counts as not shown.
bool ScreenReader::Shown(const Platform::BaseView& view) const {
    const auto found = _views.find(&view);
    return found != _views.end() && found->second.shown && view.visible() && view.node().activeInHierarchy();
}

bool ScreenReader::IsShown(std::string_view view) const {
    const Platform::BaseView* found =
        Platform::ViewManager::instance != nullptr ? Platform::ViewManager::instance->GetView(view) : nullptr;
    return found != nullptr && Shown(*found);
}

// Does not ask whether the view is shown, so text can come from a hidden one. An empty result may
// mean no manager, view, node or text.
std::string ScreenReader::TextAt(std::string_view view, std::string_view path) const {
    if (Platform::ViewManager::instance == nullptr) {
        return {};
    }
    const Platform::BaseView* shown = Platform::ViewManager::instance->GetView(view);
    const Platform::Node* node = shown != nullptr ? shown->node().Find(path) : nullptr;
    return node != nullptr ? FirstText(*node) : std::string{};
}
