#pragma once

#include "platform/event/Subscription.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class ImageCodec;
class Node;

// Runs an engine headless with a fixed step, for tests and tools: advances frames or seconds,
// finds nodes by path from the scene root ("MidCanvas/LoginView/OkButton"), clicks them through the
// real ray-cast, types, reads texts and active flags, and saves screenshots when the renderer can.
class Harness {
public:
    struct Options {
        std::string assetRoot;
        Vec2 size{1920, 1080};
        float step = 1.0f / 60.0f;
        // A window whose renderer takes pictures (an off-screen one); none uses the null renderer.
        Window* window = nullptr;
        // Encodes screenshots; none means Screenshot fails.
        ImageCodec* imageCodec = nullptr;
        // Creates the three UI layers before booting.
        bool createLayers = true;
        // The program's own start-up, run once the engine exists.
        std::function<void(Engine&)> boot;
    };

    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *_engine; }
    Scene& scene();
    // The scripted window, unless a window was handed in.
    HeadlessWindow* headlessWindow() const { return _headless.get(); }

    void Frames(int count = 1);
    void Seconds(float seconds);
    // Runs frames until the condition holds, at most for the given game time; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds);

    Node* Find(const std::string& path) const;
    // Active in the hierarchy; false when the node does not exist.
    bool IsActive(const std::string& path) const;
    // The text of the node's Text (or input field), else of the first Text below it; empty if none.
    std::string TextOf(const std::string& path) const;
    // Instantiates a layout ("Views/LoginView") under a layer.
    Node* Show(const std::string& layoutPath, const std::string& canvas = "MidCanvas");

    // Presses and releases the pointer at the node's centre, one frame each. Fails (with the reason
    // in lastError) when the node is missing or inactive, or another element is in front of it.
    bool Click(const std::string& path);
    bool ClickAt(Vec2 screenPoint);
    // Presses at the node's centre, moves by `delta` output pixels in steps, releases.
    bool Drag(const std::string& path, Vec2 delta, int steps = 5);
    void Type(const std::string& utf8);
    // Clicks an input field to focus it, then types.
    bool TypeInto(const std::string& path, const std::string& utf8);
    void PressKey(Key key, KeyModifiers modifiers = {});

    // Writes the last frame as PNG.
    bool Screenshot(const std::string& file);

    // Errors logged since the harness started, and the scene's layout errors.
    const std::vector<std::string>& loggedErrors() const { return _errors; }
    const std::string& lastError() const { return _lastError; }

private:
    bool Fail(std::string message);

    Options _options;
    std::unique_ptr<HeadlessWindow> _headless;
    std::unique_ptr<Engine> _engine;
    std::vector<std::string> _errors;
    std::string _lastError;
    Subscription _log;
};

} // namespace Platform
