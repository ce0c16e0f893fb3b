/*
 * Every tenth Update walks the active UI tree, gathers the controls and texts that are not
 * covered, and sends them to the page as one JSON string if it changed or there is something to
 * announce. Collect fills a fresh Found for each look, and Update compares its front view with the
 * one kept from the look before to choose what is announced. Calls come back through
 * ft_access_activate, which reaches the mirror by the static pointer Update sets and has Activate
 * queue a click. Node paths are the ids in both directions.
 */
#include "platform/web/AccessMirror.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTree.h"
#include "platform/web/WebBindings.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include <emscripten/emscripten.h>

namespace Platform {

// Null until the first Update, so an activation before then answers 0.
AccessMirror* AccessMirror::current = nullptr;

namespace {

// Looking a few times a second is enough for a reader and cheap for the frame.
constexpr int FRAMES_BETWEEN_LOOKS = 10;

// The result of one look. frontView is the view of the text collected last, and the two front
// members hold that view's texts only: the map for comparing by node path, the vector because a
// map would lose the order of collection.
struct Found {
    nlohmann::json controls = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::array();
    std::string frontView;
    std::map<std::string, std::string> frontTexts;
    std::vector<std::string> frontOrder;
};

// Climbs until the parent carries a Canvas or there is no parent. For Canvas/Menu/Panel/Label,
// both Panel and Label give Menu.
const Node* ViewOf(const Node& node) {
    const Node* view = &node;
    while (view->parent() != nullptr && view->parent()->GetComponent<Canvas>() == nullptr) {
        view = view->parent();
    }
    return view;
}

// Nothing drawn over the node's centre but the node itself or its own children.
bool InFront(Engine& engine, const Node& node, Rect bounds) {
    // The centre alone is tested, so a control with only an edge covered still counts as in front.
    const Vec2 centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    const Node* hit = engine.input().Raycast(centre);
    if (hit == nullptr) {
        return true;
    }
    // A hit on an ancestor passes too, and so does a hit in the same view that is not a control,
    // such as a decoration. Another control, or a node of another view, counts as cover unless one
    // is an ancestor of the other.
    return hit == &node || hit->IsDescendantOf(node) || node.IsDescendantOf(*hit) ||
           (ViewOf(*hit) == ViewOf(node) && hit->GetComponent<Selectable>() == nullptr);
}

// "SoundToggle2" reads as "Sound Toggle 2": a control without words on it is named by its node.
std::string Spoken(const std::string& name) {
    std::string spoken;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The first character is compared with a space, so no name gets a leading blank.
        const char before = i > 0 ? name[i - 1] : ' ';
        // Only a change from lower case to capital, or from letter to digit, starts a word:
        // "Level12" gives "Level 12", while "HTTPServer" stays whole. The casts are needed because
        // these functions are undefined for negative chars, which UTF-8 bytes can be.
        const bool wordStart = (std::isupper(static_cast<unsigned char>(c)) != 0 &&
                                std::islower(static_cast<unsigned char>(before)) != 0) ||
                               (std::isdigit(static_cast<unsigned char>(c)) != 0 &&
                                std::isalpha(static_cast<unsigned char>(before)) != 0);
        if (wordStart) {
            spoken += ' ';
        }
        spoken += c;
    }
    return spoken;
}

// Joins the non-empty texts under the node with spaces, so "Play" and "Now" give "Play Now"; with
// none, the node's name is split into words instead.
std::string Label(const Node& node) {
    std::string label;
    for (const Text* text : node.GetComponentsInChildren<Text>(false)) {
        if (!text->text().empty()) {
            label += (label.empty() ? "" : " ") + text->text();
        }
    }
    return label.empty() ? Spoken(node.name()) : label;
}

nlohmann::json Place(Rect bounds) {
    return {{"x", bounds.x}, {"y", bounds.y}, {"w", bounds.width}, {"h", bounds.height}};
}

void Collect(Engine& engine, Node& node, Found& found) {
    // An inactive node ends the walk for its whole branch.
    if (!node.activeInHierarchy()) {
        return;
    }
    const Rect bounds = UiTree::ScreenBounds(node);
    const bool visible = bounds.width > 0 && bounds.height > 0;
    // A control with an area ends the walk here even when it is covered, so its caption is not
    // listed a second time as a text. A control without an area falls through to its children.
    if (const auto* control = node.GetComponent<Selectable>(); control != nullptr && visible) {
        if (InFront(engine, node, bounds)) {
            nlohmann::json entry = Place(bounds);
            entry["id"] = node.path();
            entry["disabled"] = !control->IsInteractable();
            if (const auto* toggle = dynamic_cast<const Toggle*>(control)) {
                entry["role"] = toggle->group() != nullptr ? "radio" : "checkbox";
                entry["checked"] = toggle->isOn();
                entry["name"] = Label(node);
            } else if (const auto* field = dynamic_cast<const InputField*>(control)) {
                entry["role"] = "textbox";
                // Its hint names it; the hint hides once something is typed.
                const Node* placeholder = node.FindByName("Placeholder");
                const Text* hint = placeholder != nullptr ? placeholder->GetComponent<Text>() : nullptr;
                entry["name"] = hint != nullptr && !hint->text().empty() ? hint->text() : node.name();
                // A password's characters stay out of the JSON; the page gets an empty value.
                entry["value"] = field->password() ? std::string() : field->text();
            } else if (dynamic_cast<const Button*>(control) != nullptr) {
                entry["role"] = "button";
                entry["name"] = Label(node);
            } else {
                entry["role"] = "group";
                entry["name"] = Label(node);
            }
            found.controls.push_back(std::move(entry));
        }
        return;
    }
    if (const auto* text = node.GetComponent<Text>(); text != nullptr && visible && !text->text().empty()) {
        if (InFront(engine, node, bounds) && text->color().a > 0) {
            nlohmann::json entry = Place(bounds);
            entry["id"] = node.path();
            entry["text"] = text->text();
            found.texts.push_back(std::move(entry));
            const std::string view = ViewOf(node)->path();
            // The last view with a readable text wins: texts met in views A, A, B leave only those
            // of B. The controls and texts lists keep the entries of all views.
            if (view != found.frontView) {
                found.frontView = view;
                found.frontTexts.clear();
                found.frontOrder.clear();
            }
            found.frontTexts[node.path()] = text->text();
            found.frontOrder.push_back(node.path());
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        Collect(engine, node.child(i), found);
    }
}

} // namespace

void AccessMirror::Update() {
    // Set before the early return, so the page can activate controls from the first frame on.
    current = this;
    if (++_frame % FRAMES_BETWEEN_LOOKS != 0) {
        return;
    }
    Found found;
    // The order of the canvases matters, since Collect takes the last view it meets as the front
    // one.
    for (Canvas* canvas : UiTree::CanvasesInOrder(_engine.scene())) {
        Collect(_engine, canvas->node(), found);
    }
    // A view that came to the front is read out whole; in the same view, only what changed.
    nlohmann::json announce = nlohmann::json::array();
    for (const std::string& id : found.frontOrder) {
        const auto before = _frontTexts.find(id);
        // If the front view stays the same and one of its three texts changes, only that text is
        // announced; if the view differs, all three are.
        if (found.frontView != _frontView || before == _frontTexts.end() ||
            before->second != found.frontTexts[id]) {
            announce.push_back(found.frontTexts[id]);
        }
    }
    // Kept on each look, even when nothing is sent. A look that finds no text empties both, so the
    // next view with text is read whole.
    _frontView = found.frontView;
    _frontTexts = std::move(found.frontTexts);
    const nlohmann::json state{{"controls", found.controls}, {"texts", found.texts}, {"announce", announce}};
    // By default dump throws on invalid UTF-8; the replace handler puts a substitute character
    // there instead.
    std::string text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The announcements are part of the string, so the look after one sends again with an empty
    // list, even if the scene stood still.
    if (text != _last || !announce.empty()) {
        _last = std::move(text);
        ft_host_announce(_last.c_str());
    }
}

bool AccessMirror::Activate(const std::string& id) {
    Node* node = _engine.scene().root().Find(id);
    if (node == nullptr || !node->activeInHierarchy()) {
        return false;
    }
    // The events are queued in the order of a real click, with the move first so the pointer is in
    // place before the press. True means that the click was queued, not that a control took it.
    const Vec2 point = node->worldCenter();
    _engine.QueueInput(PointerEvent{PointerPhase::Move, point, 0});
    _engine.QueueInput(PointerEvent{PointerPhase::Down, point, 0});
    _engine.QueueInput(PointerEvent{PointerPhase::Up, point, 0});
    return true;
}

} // namespace Platform

extern "C" EMSCRIPTEN_KEEPALIVE int ft_access_activate(const char* id) {
    auto* mirror = Platform::AccessMirror::current;
    return mirror != nullptr && id != nullptr && mirror->Activate(id) ? 1 : 0;
}
