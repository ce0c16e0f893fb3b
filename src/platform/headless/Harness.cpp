/*
 * Drives an engine from code, one fixed step at a time. Input helpers queue events and then run
 * frames, because the engine receives them through its queue and not by direct calls. Lookups go
 * through the scene by path, and helpers that fail by a rule of their own leave the reason in
 * _lastError through Fail. Error messages from the log are gathered separately for as long as the
 * harness lives.
 */
#include "platform/headless/Harness.h"

#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/ImageCodec.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

#include <cmath>
#include <fstream>

namespace Platform {

Harness::Harness(Options options) : _options(std::move(options)) {
    // Subscribed before the engine exists, so errors logged while it is built and booted are
    // collected too.
    _log = Log::onMessage().Subscribe([this](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) {
            _errors.push_back(message);
        }
    });
    // A window handed in is not owned and must outlive the harness.
    Window* window = _options.window;
    if (window == nullptr) {
        _headless = std::make_unique<HeadlessWindow>(_options.assetRoot, _options.size);
        window = _headless.get();
    }
    _engine = std::make_unique<Engine>(EngineOptions{window, _options.assetRoot, _options.step});
    if (_options.createLayers) {
        Canvas::CreateLayers(_engine->scene());
    }
    if (_options.boot) {
        _options.boot(*_engine);
    }
}

Harness::~Harness() {
    // The engine goes first, while the log subscription is still attached. Left to member order,
    // _log would be destroyed before it, and errors logged during teardown would be missed.
    _engine.reset();
}

Scene& Harness::scene() {
    return _engine->scene();
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _engine->Tick(_options.step);
    }
}

void Harness::Seconds(float seconds) {
    // Rounds up to whole frames: 0.02 s at a step of 1/60 is 1.2, so 2 frames run. The small
    // subtraction absorbs float error, so a quotient a hair above 60 gives 60 frames and not 61.
    const int frames = static_cast<int>(std::ceil(seconds / _options.step - 1e-4f));
    Frames(frames);
}

bool Harness::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    const double until = _engine->time().time() + static_cast<double>(maxSeconds);
    // The condition is tested before the deadline, so one that already holds runs no frame, and
    // one that comes true on the last frame still counts.
    while (!condition()) {
        if (_engine->time().time() >= until) {
            return false;
        }
        Frames(1);
    }
    return true;
}

Node* Harness::Find(const std::string& path) const {
    return _engine->scene().Find(path);
}

bool Harness::IsActive(const std::string& path) const {
    const Node* node = Find(path);
    return node != nullptr && node->activeInHierarchy();
}

std::string Harness::TextOf(const std::string& path) const {
    Node* node = Find(path);
    if (node == nullptr) {
        return {};
    }
    // Tested first, so a field answers with its own text and not with that of a Text below it.
    if (const auto* field = node->GetComponent<InputField>()) {
        return field->text();
    }
    const auto texts = node->GetComponentsInChildren<Text>(true);
    return texts.empty() ? std::string{} : texts.front()->text();
}

Node* Harness::Show(const std::string& layoutPath, const std::string& canvas) {
    Node* layer = Find(canvas);
    if (layer == nullptr) {
        Fail("No layer " + canvas);
        return nullptr;
    }
    return _engine->layouts().Instantiate(layoutPath, *layer);
}

// Returns false so that callers can fail in one statement. It logs a warning, not an error, which
// keeps the message out of _errors.
bool Harness::Fail(std::string message) {
    _lastError = std::move(message);
    Log::Warning("Harness: " + _lastError);
    return false;
}

bool Harness::Click(const std::string& path) {
    Node* node = Find(path);
    if (node == nullptr) {
        return Fail("Click: no node at " + path);
    }
    if (!node->activeInHierarchy()) {
        return Fail("Click: " + path + " is inactive");
    }
    const Vec2 point = node->worldCenter();
    Node* hit = _engine->input().Raycast(point);
    // A hit on a descendant counts, such as a label lying over its button; an element from
    // elsewhere in the tree means the node is covered.
    if (hit == nullptr || !hit->IsDescendantOf(*node)) {
        return Fail("Click: " + path + " is covered by " + (hit != nullptr ? hit->path() : "nothing to hit"));
    }
    return ClickAt(point);
}

// Press and release fall in separate frames, so the engine ticks once with the pointer down.
// Nothing is checked here: the result is true whatever lies at the point.
bool Harness::ClickAt(Vec2 point) {
    _engine->QueueInput(PointerEvent{PointerPhase::Move, point, 0});
    _engine->QueueInput(PointerEvent{PointerPhase::Down, point, 0});
    Frames(1);
    _engine->QueueInput(PointerEvent{PointerPhase::Up, point, 0});
    Frames(1);
    return true;
}

// Unlike Click, this does not test whether another element covers the node. The default 5 steps
// take 7 frames: one for the press, five for the moves, one for the release.
bool Harness::Drag(const std::string& path, Vec2 delta, int steps) {
    Node* node = Find(path);
    if (node == nullptr || !node->activeInHierarchy()) {
        return Fail("Drag: no active node at " + path);
    }
    const Vec2 start = node->worldCenter();
    _engine->QueueInput(PointerEvent{PointerPhase::Move, start, 0});
    _engine->QueueInput(PointerEvent{PointerPhase::Down, start, 0});
    Frames(1);
    // Zero or negative steps become one, which avoids a division by zero and still reaches the
    // full delta.
    const int count = steps > 0 ? steps : 1;
    for (int i = 1; i <= count; ++i) {
        // With a delta of 100 and 5 steps, the pointer goes to 20, 40, 60, 80 and 100, measured
        // from the start and not added up.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        _engine->QueueInput(PointerEvent{PointerPhase::Move, start + delta * t, 0});
        Frames(1);
    }
    _engine->QueueInput(PointerEvent{PointerPhase::Up, start + delta, 0});
    Frames(1);
    return true;
}

void Harness::Type(const std::string& utf8) {
    _engine->QueueInput(TextInputEvent{utf8});
    Frames(1);
}

bool Harness::TypeInto(const std::string& path, const std::string& utf8) {
    // The click runs its two frames before the text is queued, so the field has handled the press
    // and release by then.
    if (!Click(path)) {
        return false;
    }
    Type(utf8);
    return true;
}

void Harness::PressKey(Key key, KeyModifiers modifiers) {
    // Both events are queued before the one frame runs, so the key is not held from one frame to
    // the next.
    _engine->QueueInput(KeyEvent{key, true, false, modifiers});
    _engine->QueueInput(KeyEvent{key, false, false, modifiers});
    Frames(1);
}

bool Harness::Screenshot(const std::string& file) {
    Renderer* renderer = _engine->renderer();
    if (renderer == nullptr || _options.imageCodec == nullptr) {
        return Fail("Screenshot: no renderer or image codec that can take pictures");
    }
    const ImageData image = renderer->ReadScreen();
    if (image.empty()) {
        return Fail("Screenshot: the renderer gives no picture");
    }
    const auto png = _options.imageCodec->EncodePng(image);
    if (!png) {
        return Fail("Screenshot: PNG encoding failed");
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Writing to a stream that failed to open fails as well, so this one test covers both cases.
    if (!out) {
        return Fail("Screenshot: cannot write " + file);
    }
    return true;
}

} // namespace Platform
