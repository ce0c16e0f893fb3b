/*
 * Turns input events into calls on scene nodes and keeps what must last between events: press,
 * hover and drag state per pointer, and one keyboard focus. A pointer event is hit-tested to a
 * node, the nearest ancestor with a matching handler is looked up, and the event is sent to that
 * node's components. A key goes to the focused control first and then to navigation, which moves
 * the focus or plays a press through the same sending path. Validate brings the stored state back
 * in line with the scene between events. Nodes are held as NodeRef and tested again before use,
 * because a handler may change the tree.
 */
#include "platform/ui/UiInput.h"

#include "platform/input/Window.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <utility>

namespace Platform {

namespace {

// The placement of a node on the output, carried down the walk: asking each node for its own
// would climb to the root again at every level.
struct Placement {
    // Maps the node's local coordinates to output pixels; its inverse brings a pointer position
    // back into the node.
    Transform2D world;
    Vec2 size;
};

// The parent's size enters twice, once for where the child sits and once for how large it
// resolves, so placements have to be worked out from the top down.
Placement PlaceChild(const Node& child, const Placement& parent, Vec2 parentPivot) {
    return {parent.world * child.rect().LocalToParent(parent.size, parentPivot),
            child.rect().ResolvedSize(parent.size)};
}

// The local origin is the pivot, so the rectangle starts at minus pivot times size: a 200 by 100
// node with pivot (0.5, 0.5) spans -100 to 100 and -50 to 50. All four edges count as inside, so a
// point on an edge shared by two nodes is in both and the walk order decides.
bool Inside(const Node& node, const Placement& placement, Vec2 point) {
    const Vec2 local = placement.world.Inverse().Apply(point);
    const Vec2 pivot = node.rect().pivot;
    const Rect r{-pivot.x * placement.size.x, -pivot.y * placement.size.y, placement.size.x,
                 placement.size.y};
    return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.width && local.y <= r.y + r.height;
}

// Searches depth first, with the last child before the first and the children before the node
// itself, so what is found first is what lies in front. The early returns drop the whole subtree,
// not just this node. A child that sticks out of its parent can still be hit, because the parent's
// own rectangle is tested only for a mask or for its own graphics.
Node* HitTest(Node& node, const Placement& placement, Vec2 point) {
    if (!node.activeSelf() || node.destroyed()) {
        return nullptr;
    }
    // This comes before the children are visited, so a nested group that does block raycasts
    // cannot bring its part of the subtree back.
    if (const auto* group = UiKinds::CanvasGroupOf(node);
        group != nullptr && group->isActiveAndEnabled() && !group->blocksRaycasts()) {
        return nullptr;
    }
    if (const auto* mask = UiKinds::RectMaskOf(node);
        mask != nullptr && mask->isActiveAndEnabled() && !Inside(node, placement, point)) {
        return nullptr;
    }
    for (std::size_t i = node.childCount(); i-- > 0;) {
        Node& child = node.child(i);
        if (Node* hit =
                HitTest(child, PlaceChild(child, placement, std::as_const(node).rect().pivot), point)) {
            return hit;
        }
    }
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        const Graphic* graphic = UiKinds::AsGraphic(node.component(i));
        if (graphic != nullptr && graphic->isActiveAndEnabled() && graphic->raycastTarget() &&
            Inside(node, placement, point)) {
            return &node;
        }
    }
    return nullptr;
}

// The cast goes sideways from one base of the object to another, so it gives null for a Focusable
// that is not also a Component.
Component* AsComponent(Focusable* focusable) {
    return dynamic_cast<Component*>(focusable);
}

} // namespace

bool UiInput::Contains(const Node& node, Vec2 screenPoint) {
    return UiTree::Contains(node, screenPoint);
}

// Walks the canvases from the back of the list so that the front-most hit wins. Each canvas is
// placed straight under the root, with an identity transform and the root's size as its parent
// placement.
Node* UiInput::Raycast(Vec2 screenPoint) const {
    const auto canvases = UiTree::CanvasesInOrder(_scene);
    const Node& root = _scene.root();
    const Placement top{Transform2D{}, root.resolvedSize()};
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Node& canvas = (*it)->node();
        if (Node* hit = HitTest(canvas, PlaceChild(canvas, top, root.rect().pivot), screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

// Climbs from the hit node, so a press on a label that handles no Down itself reaches the button
// around it. Each event type is looked up separately and may end at a different node. A null start
// gives null, which lets a missed raycast be passed straight in.
Node* UiInput::FindHandler(Node* start, PointerEventType type) {
    for (Node* n = start; n != nullptr; n = n->parent()) {
        for (std::size_t i = 0; i < n->componentCount(); ++i) {
            Component& c = n->component(i);
            auto* handler = UiKinds::AsPointerHandler(c);
            if (handler != nullptr && c.isActiveAndEnabled() && handler->HandlesPointer(type)) {
                return n;
            }
        }
    }
    return nullptr;
}

// Delivers to every matching enabled component on the node, not just the first. The ref and the
// component count are read again on each round because a handler may destroy the node or change
// its components. Null is accepted, so callers can pass on a lookup that found nothing.
void UiInput::Send(Node* node, PointerEventType type, const PointerEventData& data) {
    if (node == nullptr) {
        return;
    }
    NodeRef ref = node->ref();
    for (std::size_t i = 0; ref && i < node->componentCount(); ++i) {
        Component& c = node->component(i);
        auto* handler = UiKinds::AsPointerHandler(c);
        if (handler != nullptr && c.isActiveAndEnabled() && handler->HandlesPointer(type)) {
            handler->OnPointer(type, data);
        }
    }
}

void UiInput::Dispatch(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        OnPointer(*pointer);
    } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        OnWheel(*wheel);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        OnKey(*key);
    } else if (const auto* text = std::get_if<TextInputEvent>(&event)) {
        if (Focusable* f = focused()) {
            f->OnText(text->utf8);
        }
    }
}

// Compares the old and new chains from the hit node to the root and tells only the nodes that
// differ. Moving from A to its sibling B sends Exit to A and Enter to B, while their shared
// ancestors hear nothing. A null hit makes the new chain empty, so everything hovered exits.
void UiInput::UpdateHover(PointerState& state, Node* hit, const PointerEventData& data) {
    std::vector<NodeRef> chain;
    for (Node* n = hit; n != nullptr; n = n->parent()) {
        chain.push_back(n->ref());
    }
    const auto contains = [](const std::vector<NodeRef>& list, const NodeRef& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    const std::vector<NodeRef> previous = std::move(state.hovered);
    // The new chain is stored before any event goes out, so code run by a handler already finds
    // the current hover state.
    state.hovered = chain;
    for (const NodeRef& old : previous) {
        if (old && !contains(chain, old)) {
            Send(old.get(), PointerEventType::Exit, data);
        }
    }
    // The chain runs from the hit node upwards, so reading it backwards enters outer nodes before
    // inner ones, the reverse of the exits above.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it && !contains(previous, *it)) {
            Send(it->get(), PointerEventType::Enter, data);
        }
    }
}

void UiInput::OnPointer(const PointerEvent& event) {
    const bool touch = event.pointerId != 0;
    if (multiTouch || !touch) {
        HandlePointer(event);
        return;
    }
    // With multi-touch off, if finger 1 goes down and then finger 2, all of finger 2's events are
    // dropped. When finger 1 lifts, finger 2 still does not count until it goes down anew, because
    // only a Down can claim the empty slot.
    if (_firstTouch == 0 && event.phase == PointerPhase::Down) {
        _firstTouch = event.pointerId;
    }
    if (event.pointerId != _firstTouch) {
        return;
    }
    HandlePointer(event);
    if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
        _firstTouch = 0;
    }
}

void UiInput::HandlePointer(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down || event.phase == PointerPhase::Move) {
        _focusVisible = false;
    }
    PointerState& state = _pointers[event.pointerId];
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    // The delta and the drag fields are taken from the stored state before it is updated, so they
    // describe the pointer as it was before this event.
    data.delta = event.position - state.position;
    data.pressPosition = state.pressPosition;
    data.dragging = state.dragging;
    state.position = event.position;
    const bool touch = event.pointerId != 0;

    switch (event.phase) {
    case PointerPhase::Move: {
        // The mouse hovers at any time, a finger only while it is pressed.
        if (!touch || state.down) {
            UpdateHover(state, Raycast(event.position), data);
        }
        if (state.down && state.dragTarget) {
            // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is
            // exactly 10 pixels away and starts the drag. That same event sends BeginDrag and then
            // the first Drag. Later moves skip the distance test, so dragging back towards the
            // press point does not end it. Without a drag target the press stays eligible for a
            // click however far it moves.
            if (!state.dragging && (event.position - state.pressPosition).length() >= dragThreshold) {
                state.dragging = true;
                state.eligibleForClick = false;
                data.dragging = true;
                Send(state.dragTarget.get(), PointerEventType::BeginDrag, data);
            }
            if (state.dragging) {
                Send(state.dragTarget.get(), PointerEventType::Drag, data);
            }
        }
        break;
    }
    case PointerPhase::Down: {
        Node* hit = Raycast(event.position);
        // Hover is updated before the press, so a finger, which had no hover until now, delivers
        // Enter ahead of Down.
        UpdateHover(state, hit, data);
        state.down = true;
        state.dragging = false;
        state.eligibleForClick = true;
        state.pressPosition = event.position;
        data.pressPosition = event.position;
        // The focus moves before Down is sent, so a Down handler already sees the new focus.
        FocusFromPress(hit);
        // The three targets are fixed at press time and kept until release. They can differ: for a
        // button in a scrolling list, press and click may belong to the button and drag to the
        // list.
        Node* pressed = FindHandler(hit, PointerEventType::Down);
        state.pressed = pressed != nullptr ? pressed->ref() : NodeRef{};
        Node* click = FindHandler(hit, PointerEventType::Click);
        state.clickTarget = click != nullptr ? click->ref() : NodeRef{};
        Node* drag = FindHandler(hit, PointerEventType::Drag);
        state.dragTarget = drag != nullptr ? drag->ref() : NodeRef{};
        Send(pressed, PointerEventType::Down, data);
        break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        // An Up with no press before it is ignored. Cancel ends the press like Up but can never
        // click.
        if (state.down) {
            Release(state, data, event.phase == PointerPhase::Up);
        }
        // A lifted finger points at nothing, so its hover ends and its entry goes. The mouse entry
        // stays, since the mouse goes on hovering.
        if (touch) {
            UpdateHover(state, nullptr, data);
            _pointers.erase(event.pointerId);
        }
        break;
    }
}

void UiInput::Release(PointerState& state, const PointerEventData& data, bool allowClick) {
    state.down = false;
    // The press is copied out and cleared before anything is sent, so a handler that leads back
    // into this class finds it already finished. The events then go out in the order Up, Click,
    // EndDrag.
    const NodeRef pressed = state.pressed;
    const NodeRef clickTarget = state.clickTarget;
    const NodeRef dragTarget = state.dragTarget;
    const bool dragging = state.dragging;
    const bool eligible = state.eligibleForClick;
    state.pressed = {};
    state.clickTarget = {};
    state.dragTarget = {};
    state.dragging = false;
    Send(pressed.get(), PointerEventType::Up, data);
    if (allowClick && eligible && clickTarget) {
        // The raycast is made after Up was delivered, so a target that Up has hidden gets no
        // click. Handlers are compared rather than hit nodes, so pressing a button's label and
        // releasing on its background still clicks it.
        Node* under = FindHandler(Raycast(data.position), PointerEventType::Click);
        if (under != nullptr && under == clickTarget.get()) {
            Send(under, PointerEventType::Click, data);
        }
    }
    if (dragging) {
        Send(dragTarget.get(), PointerEventType::EndDrag, data);
    }
}

void UiInput::OnWheel(const WheelEvent& event) {
    PointerEventData data;
    data.position = event.position;
    data.scrollDelta = event.deltaY;
    Send(FindHandler(Raycast(event.position), PointerEventType::Scroll), PointerEventType::Scroll, data);
}

// The nearest ancestor that can take the focus gets it; a press on anything else clears the focus.
void UiInput::FocusFromPress(Node* hit) {
    for (Node* n = hit; n != nullptr; n = n->parent()) {
        if (auto* focusable = n->GetComponent<Focusable>(); focusable != nullptr && focusable->CanFocus()) {
            SetFocus(focusable);
            return;
        }
    }
    SetFocus(nullptr);
}

// The component pointer may outlive its object, so it is only compared with the addresses of the
// node's present components and is dereferenced after a match.
bool UiInput::FocusAlive() const {
    Node* node = _focusNode.get();
    if (node == nullptr || _focus == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        if (&node->component(i) == _focusComponent) {
            return !_focusComponent->destroyed();
        }
    }
    return false;
}

Focusable* UiInput::focused() const {
    return FocusAlive() ? _focus : nullptr;
}

void UiInput::SetFocus(Focusable* focusable) {
    _focusPlaced = false;
    Focusable* current = focused();
    // Setting the same control again sends neither blur nor focus, though it does clear the placed
    // mark above.
    if (current == focusable) {
        return;
    }
    // The old focus is cleared before OnBlur and the new one stored before OnFocus, so each
    // callback sees a state that fits it.
    _focus = nullptr;
    _focusComponent = nullptr;
    _focusNode = {};
    if (current != nullptr) {
        current->OnBlur();
    }
    if (focusable != nullptr) {
        Component* component = AsComponent(focusable);
        if (component != nullptr) {
            _focus = focusable;
            _focusComponent = component;
            _focusNode = component->node().ref();
            focusable->OnFocus();
        }
    }
    // The focus is read again instead of using the argument, because OnBlur or OnFocus may have
    // moved it on.
    if (window != nullptr) {
        Focusable* now = focused();
        window->SetTextInput(now != nullptr && now->WantsTextInput());
    }
}

void UiInput::FocusNext(bool backwards) {
    const std::vector<Focusable*> candidates = FocusNavigation::Candidates(_scene, _region.get());
    if (candidates.empty()) {
        return;
    }
    // The step wraps at both ends: with three candidates, going back from index 0 gives (0 + 3 -
    // 1) % 3 = 2. Adding the size first keeps the unsigned index from going below zero. When the
    // focus is not among the candidates, forwards starts at the first and backwards at the last.
    const auto it = std::find(candidates.begin(), candidates.end(), focused());
    std::size_t next = 0;
    if (it != candidates.end()) {
        const auto index = static_cast<std::size_t>(it - candidates.begin());
        next =
            backwards ? (index + candidates.size() - 1) % candidates.size() : (index + 1) % candidates.size();
    } else if (backwards) {
        next = candidates.size() - 1;
    }
    SetFocus(candidates[next]);
}

void UiInput::FocusToward(Vec2 direction) {
    const std::vector<Focusable*> candidates = FocusNavigation::Candidates(_scene, _region.get());
    Focusable* current = focused();
    // With no focus inside the current region there is nothing to measure from, so the first
    // candidate is taken whatever the direction.
    if (current == nullptr || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        if (!candidates.empty()) {
            SetFocus(candidates.front());
        }
        return;
    }
    if (Focusable* next = FocusNavigation::Nearest(candidates, *current, direction)) {
        SetFocus(next);
    }
}

void UiInput::PressNode(Node& node) {
    PointerEventData data;
    data.position = node.worldCenter();
    data.pressPosition = data.position;
    data.fromKeyboard = true;
    const NodeRef ref = node.ref();
    // A tap: controls that act only on a release over them see the pointer come and go around it.
    const auto mouse = _pointers.find(0);
    const bool hovered = mouse != _pointers.end() &&
                         std::find(mouse->second.hovered.begin(), mouse->second.hovered.end(), ref) !=
                             mouse->second.hovered.end();
    // A node the mouse already hovers has had its Enter, and an Exit here would contradict the
    // mouse's stored hover, so both are left out.
    if (!hovered) {
        Send(&node, PointerEventType::Enter, data);
    }
    for (PointerEventType type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click}) {
        // Checked before each step, because the handler of the previous one may have hidden or
        // destroyed the node.
        if (!ref || !ref->activeInHierarchy()) {
            return;
        }
        Send(FindHandler(ref.get(), type), type, data);
    }
    if (!hovered && ref) {
        Send(ref.get(), PointerEventType::Exit, data);
    }
}

void UiInput::OnKey(const KeyEvent& event) {
    if (!event.down) {
        return;
    }
    // A modal scope may have opened or closed since the last Validate, so the region is brought up
    // to date before the key can reach a control behind it.
    UpdateRegion();
    Focusable* f = focused();
    if (f != nullptr && f->OnKey(event)) {
        return;
    }
    Navigate(event);
}

bool UiInput::Navigate(const KeyEvent& event) {
    // Shift is left out of this test so that Shift-Tab still counts as plain.
    const bool plain = !event.modifiers.control && !event.modifiers.alt;
    switch (event.key) {
    case Key::Tab:
        if (plain && !ShowPlacedFocus()) {
            _focusVisible = true;
            FocusNext(event.modifiers.shift);
        }
        return plain;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        if (!plain) {
            return false;
        }
        if (ShowPlacedFocus()) {
            return true;
        }
        _focusVisible = true;
        const Vec2 direction = event.key == Key::Left    ? Vec2{-1, 0}
                               : event.key == Key::Right ? Vec2{1, 0}
                               : event.key == Key::Up    ? Vec2{0, -1}
                                                         : Vec2{0, 1};
        FocusToward(direction);
        return true;
    }
    case Key::Enter:
    case Key::Space: {
        Focusable* f = focused();
        // Repeats are ignored so that holding the key presses the control once.
        if (!plain || event.repeat) {
            return false;
        }
        _focusVisible = true;
        if (f == nullptr) {
            // Nothing to press yet: the first press shows where the keys are, as a first Tab does.
            FocusNext(false);
            return focused() != nullptr;
        }
        PressNode(FocusNavigation::NodeOf(*f));
        return true;
    }
    case Key::Escape:
        if (event.repeat) {
            return false;
        }
        if (Node* cancel = FocusNavigation::CancelNode(_scene, _region.get())) {
            PressNode(*cancel);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool UiInput::ShowPlacedFocus() {
    if (!_focusPlaced || _focusVisible || focused() == nullptr) {
        return false;
    }
    _focusPlaced = false;
    _focusVisible = true;
    return true;
}

Node* UiInput::ModalRoot() {
    // The result is kept as long as the scene's shape version stands still. The separate known
    // flag lets "no modal scope" be remembered too, and the ref turns null if the node goes away.
    if (!_modalKnown || _modalShape != _scene.shapeVersion()) {
        _modalShape = _scene.shapeVersion();
        _modalKnown = true;
        Node* root = FocusNavigation::ModalRoot(_scene);
        _modalRoot = root != nullptr ? root->ref() : NodeRef{};
    }
    return _modalRoot.get();
}

void UiInput::UpdateRegion(const NodeRef& lostNode, Focusable* lost) {
    Node* root = ModalRoot();
    const bool modal = root != nullptr;
    // Both parts are compared because a destroyed modal region also reads as null; the flag tells
    // it apart from the region that has no modal scope.
    if (root == _region.get() && modal == _regionModal) {
        return;
    }
    // Modal entries whose node is gone can never be returned to. The non-modal entry has an empty
    // region by design, so it stays.
    std::erase_if(_saved, [](const SavedFocus& s) { return s.modal && !s.region; });
    // The saved list works as a stack. With pop-up A over the screen and B over A it holds screen,
    // A; closing B removes A's entry and restores its focus, while closing both at once finds the
    // screen's entry and drops everything from there on.
    const auto back = std::find_if(_saved.begin(), _saved.end(), [&](const SavedFocus& s) {
        return s.modal == modal && s.region.get() == root;
    });
    Focusable* restore = nullptr;
    if (back != _saved.end()) {
        if (back->node && back->node->activeInHierarchy()) {
            restore = back->focusable;
        }
        _saved.erase(back, _saved.end());
    } else {
        Focusable* current = focused();
        if (current != nullptr) {
            _saved.push_back({_region, _regionModal, _focusNode, current});
        } else {
            // Nothing is focused now, so the focus from the start of Validate is saved instead,
            // provided its node still exists.
            _saved.push_back({_region, _regionModal, lostNode, lostNode ? lost : nullptr});
        }
    }
    _region = modal ? root->ref() : NodeRef{};
    _regionModal = modal;
    // The saved pointer is only compared with the present candidates, not followed, so a control
    // that no longer qualifies leaves the focus empty.
    if (restore != nullptr) {
        const auto candidates = FocusNavigation::Candidates(_scene, root);
        if (std::find(candidates.begin(), candidates.end(), restore) == candidates.end()) {
            restore = nullptr;
        }
    }
    SetFocus(restore);
}

void UiInput::Validate() {
    // A screen that hides as the next one opens takes its focused control with it; that control is
    // still where the focus goes back to when the screen returns.
    const NodeRef lostNode = _focusNode;
    Focusable* const lost = _focus;
    if (_focus != nullptr) {
        // SetFocus(nullptr) would return early here, since focused() already reads null for a dead
        // control. The fields and the text input are therefore reset directly, and no OnBlur is
        // sent.
        if (!FocusAlive()) {
            _focus = nullptr;
            _focusComponent = nullptr;
            _focusNode = {};
            if (window != nullptr) {
                window->SetTextInput(false);
            }
        } else if (!_focusComponent->isActiveAndEnabled() || !_focus->CanFocus()) {
            SetFocus(nullptr);
        }
    }
    UpdateRegion(lostNode, lost);
    if ((_focusVisible || _regionModal) && focused() == nullptr) {
        // A pop-up's first control takes the focus for a mouse player too, so Enter answers it; a text
        // field waits for a key, so as not to raise a touch keyboard unasked.
        const auto candidates = FocusNavigation::Candidates(_scene, _region.get());
        if (!candidates.empty() && (_focusVisible || !candidates.front()->WantsTextInput())) {
            SetFocus(candidates.front());
            // This has to follow SetFocus, which clears the mark.
            _focusPlaced = !_focusVisible;
        }
    }
    for (auto& [id, state] : _pointers) {
        // These nodes leave the hover list without an Exit; one that is shown again under the
        // pointer gets a fresh Enter.
        std::erase_if(state.hovered, [](const NodeRef& r) { return !r || !r->activeInHierarchy(); });
    }
    // The interface may have moved under a resting mouse: what it points at now is hovered. When
    // neither the mouse, the tree's shape nor any placement changed, it points at what it did.
    if (auto mouse = _pointers.find(0); mouse != _pointers.end() && !mouse->second.dragging) {
        const RestingHover now{_scene.shapeVersion(), _scene.placementVersion(), mouse->second.position};
        if (!_restingHover || _restingHover->shape != now.shape ||
            _restingHover->placement != now.placement || _restingHover->position != now.position) {
            // The versions are stored as they were before the hover events go out, so if a handler
            // changes the tree, the next call sees a difference and looks again.
            _restingHover = now;
            PointerEventData data;
            data.position = mouse->second.position;
            UpdateHover(mouse->second, Raycast(mouse->second.position), data);
        }
    }
}

} // namespace Platform
