/*
 * Feeds hand-built SDL events to the input translator and checks the platform events that come
 * back, then opens real windows to check the failure message and the device description. The
 * helpers start from zero-filled events, so a test sets just the fields it cares about. Each input
 * test has its own SdlInput, because finger numbers carry over from one Translate call to the
 * next. The window tests pick the video driver through the process environment, which has to be
 * set before Open is called.
 */
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using Platform::InputEvent;
using Platform::Key;
using Platform::PointerEvent;
using Platform::PointerPhase;
using Platform::SdlInput;
using Platform::Vec2;

namespace {

// A window of 100 by 50 points drawn at twice the density.
constexpr Vec2 windowSize{100, 50};
// Mouse positions arrive in points and are scaled by output over window, so 10, 20 becomes 20, 40.
// Finger positions arrive as fractions and are multiplied by this size alone, so 0.5, 0.25 becomes
// 100, 25.
constexpr Vec2 outputSize{200, 100};

// The defaults describe a left press from an ordinary mouse, whose id differs from
// SDL_TOUCH_MOUSEID, so a test passes only what it varies.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

// Here x and y are fractions of the window from 0 to 1, not points as in MouseButton.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After a
// failure the caller gets a default event, so an empty optional or another kind of event is never
// read as a pointer.
PointerEvent Pointer(const std::optional<InputEvent>& event) {
    EXPECT_TRUE(event.has_value() && std::holds_alternative<PointerEvent>(*event));
    return event && std::holds_alternative<PointerEvent>(*event) ? std::get<PointerEvent>(*event)
                                                                 : PointerEvent{};
}

} // namespace

TEST(SdlInput, MousePositionsAreScaledToOutputPixels) {
    SdlInput input;
    const PointerEvent down =
        Pointer(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), windowSize, outputSize));
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.position, (Vec2{20, 40}));
    EXPECT_EQ(down.pointerId, 0);
    EXPECT_EQ(Pointer(input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 20), windowSize, outputSize)).phase,
              PointerPhase::Up);
    EXPECT_FALSE(
        input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), windowSize, outputSize));
    // SDL can report a touch as a mouse press too, marked with this id. Translating it as well
    // would give one finger two pointers, 0 for the mouse and its own touch number.
    EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                                 windowSize, outputSize))
        << "touches are reported once, as touches";
}

TEST(SdlInput, TouchesAreNumberedFromOneWhileTheyLast) {
    SdlInput input;
    const PointerEvent a =
        Pointer(input.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), windowSize, outputSize));
    EXPECT_EQ(a.pointerId, 1);
    EXPECT_EQ(a.position, (Vec2{100, 25}));
    // Finger 77 is still down and holds 1, so the second finger gets 2. Neither number depends on
    // SDL's own finger id.
    EXPECT_EQ(Pointer(input.Translate(Finger(SDL_FINGERDOWN, 78, 0, 0), windowSize, outputSize)).pointerId,
              2);
    const PointerEvent move =
        Pointer(input.Translate(Finger(SDL_FINGERMOTION, 77, 1, 1), windowSize, outputSize));
    EXPECT_EQ(move.phase, PointerPhase::Move);
    EXPECT_EQ(move.pointerId, 1);
    // The lift still has to carry the finger's number, so that number may be released only after
    // it has been looked up.
    const PointerEvent up = Pointer(input.Translate(Finger(SDL_FINGERUP, 77, 1, 1), windowSize, outputSize));
    EXPECT_EQ(up.phase, PointerPhase::Up);
    EXPECT_EQ(up.pointerId, 1);
    // Finger 78 still holds 2, while the lift of 77 freed 1. A new finger takes the freed number,
    // not 3.
    EXPECT_EQ(Pointer(input.Translate(Finger(SDL_FINGERDOWN, 79, 0, 0), windowSize, outputSize)).pointerId,
              1);
}

TEST(SdlInput, KeysTextAndWheel) {
    SdlInput input;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_TAB;
    key.key.keysym.mod = KMOD_LSHIFT;
    const auto translated = input.Translate(key, windowSize, outputSize);
    ASSERT_TRUE(translated && std::holds_alternative<Platform::KeyEvent>(*translated));
    const auto& keyEvent = std::get<Platform::KeyEvent>(*translated);
    EXPECT_EQ(keyEvent.key, Key::Tab);
    EXPECT_TRUE(keyEvent.down);
    EXPECT_TRUE(keyEvent.modifiers.shift);
    EXPECT_FALSE(keyEvent.modifiers.control);
    EXPECT_EQ(SdlInput::KeyFor(SDLK_KP_ENTER), Key::Enter);
    EXPECT_EQ(SdlInput::KeyFor(SDLK_q), Key::Unknown);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two bytes that form one UTF-8 character; they must come through unchanged and unsplit.
    std::strcpy(text.text.text, "\xc3\xa9");
    const auto typed = input.Translate(text, windowSize, outputSize);
    ASSERT_TRUE(typed && std::holds_alternative<Platform::TextInputEvent>(*typed));
    EXPECT_EQ(std::get<Platform::TextInputEvent>(*typed).utf8, "\xc3\xa9");

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports its amount with the opposite sign, so 1.5 comes out as -1.5. The
    // mouse position is scaled as for a button, from 5, 6 to 10, 12.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 5;
    wheel.wheel.mouseY = 6;
    const auto scrolled = input.Translate(wheel, windowSize, outputSize);
    ASSERT_TRUE(scrolled && std::holds_alternative<Platform::WheelEvent>(*scrolled));
    EXPECT_EQ(std::get<Platform::WheelEvent>(*scrolled).deltaY, -1.5f);
    EXPECT_EQ(std::get<Platform::WheelEvent>(*scrolled).position, (Vec2{10, 12}));
}

TEST(SdlWindow, NoDisplayGivesAClearMessage) {
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::string error;
    const auto window = Platform::SdlWindow::Open(Platform::SdlWindow::Options{}, error);
    // Replaces the made-up driver name before any check runs, so that a later window in this
    // process does not meet it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("Cannot open a window"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("xvfb-run"), std::string::npos) << error;
}

TEST(SdlDevice, DescribesTheMachineAndTheScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform::SdlWindow::Options options;
    options.offscreen = true;
    options.width = 320;
    options.height = 200;
    std::string error;
    const auto window = Platform::SdlWindow::Open(options, error);
    // Stops the test here, since the next line dereferences the window.
    ASSERT_NE(window, nullptr) << error;
    const Platform::SdlDevice device(*window);
    EXPECT_FALSE(device.modelName().empty());
    EXPECT_NE(device.graphicsDeviceName().find("software"), std::string::npos);
    EXPECT_GE(device.processorCount(), 1);
    EXPECT_GT(device.systemMemorySize(), 0);
    EXPECT_EQ(device.graphicsMemorySize(), 0) << "nothing is known of the software renderer's memory";
    EXPECT_EQ(device.maxTextureSize(), 16384);
    EXPECT_EQ(device.screenWidth(), 320);
    EXPECT_EQ(device.screenHeight(), 200);
}
