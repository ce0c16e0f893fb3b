#pragma once

#include "platform/input/InputEvent.h"
#include "platform/scene/NodeRef.h"
#include "platform/ui/PointerHandler.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Platform {

class Component;
class Focusable;
class Scene;
class Window;

// Routes pointer and keyboard input into the UI. A pointer is ray-cast front to back over the
// visible raycast targets; the hit node and its ancestors receive enter and exit, and the nearest
// handler of each kind receives press, release, click, drag and scroll. A press that turns into a
// drag does not click. Keys and text go to the focused control; what it leaves is the keyboard's way
// through the screen: Tab and Shift-Tab in focus order, the arrows to the nearest control that way,
// Enter and Space press the focused control as a click does, Escape presses the screen's cancel node.
// Focus stays inside the front-most modal FocusScope, starts on its first control, and returns where
// it was when that closes. The focus shows (focusVisible) from the first key that moves it until the
// pointer is used.
class UiInput {
public:
    explicit UiInput(Scene& scene) : _scene(scene) {}

    void Dispatch(const InputEvent& event);
    // Drops hover, press and focus on nodes that were destroyed or hidden; once per frame.
    void Validate();

    // The front-most raycast target under a point in output pixels, or null.
    Node* Raycast(Vec2 screenPoint) const;
    // Whether a point in output pixels lies inside the node's rectangle as drawn.
    static bool Contains(const Node& node, Vec2 screenPoint);

    Focusable* focused() const;
    void SetFocus(Focusable* focusable);
    void FocusNext(bool backwards);
    // Moves the focus to the nearest control in a direction of the screen (y down).
    void FocusToward(Vec2 direction);
    bool focusVisible() const { return _focusVisible; }

    // Pointer movement beyond this many output pixels after a press starts a drag.
    float dragThreshold = 10;
    // With multi-touch off, only the first finger on the screen counts until it lifts.
    bool multiTouch = true;
    // Set by the engine so text input follows the focus.
    Window* window = nullptr;

private:
    struct PointerState {
        std::vector<NodeRef> hovered; // the hit node and its ancestors
        NodeRef pressed;
        NodeRef clickTarget;
        NodeRef dragTarget;
        Vec2 position;
        Vec2 pressPosition;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    void OnPointer(const PointerEvent& event);
    void HandlePointer(const PointerEvent& event);
    void OnWheel(const WheelEvent& event);
    void OnKey(const KeyEvent& event);
    void UpdateHover(PointerState& state, Node* hit, const PointerEventData& data);
    void Release(PointerState& state, const PointerEventData& data, bool allowClick);
    static Node* FindHandler(Node* start, PointerEventType type);
    static void Send(Node* node, PointerEventType type, const PointerEventData& data);
    void FocusFromPress(Node* hit);
    bool FocusAlive() const;
    bool Navigate(const KeyEvent& event);
    // `lostNode`/`lost`: the focus as the frame began, saved for its region when nothing has it now.
    void UpdateRegion(const NodeRef& lostNode = {}, Focusable* lost = nullptr);
    // The front-most modal scope's node, found again only when the tree's shape changed.
    Node* ModalRoot();
    // The first Tab or arrow after a pop-up put the focus on its first control shows it there.
    bool ShowPlacedFocus();
    // Down, up and click at the node's centre, as a tap there.
    void PressNode(Node& node);

    Scene& _scene;
    std::map<int, PointerState> _pointers;
    int _firstTouch = 0; // the finger that counts while multi-touch is off; 0 for none
    NodeRef _focusNode;
    Focusable* _focus = nullptr;
    Component* _focusComponent = nullptr;
    bool _focusVisible = false;
    bool _focusPlaced = false; // by a pop-up opening, not by the player

    // Where the focus was in a region when a modal scope covered it.
    struct SavedFocus {
        NodeRef region; // empty for every layer
        bool modal = false;
        NodeRef node;
        Focusable* focusable = nullptr;
    };
    NodeRef _modalRoot;
    std::uint64_t _modalShape = 0;
    bool _modalKnown = false;
    // What the last hover of a resting mouse was found from.
    struct RestingHover {
        std::uint64_t shape;
        std::uint64_t placement;
        Vec2 position;
    };
    std::optional<RestingHover> _restingHover;

    NodeRef _region;
    bool _regionModal = false;
    std::vector<SavedFocus> _saved;
};

} // namespace Platform
