/*
 * Ties the playback inherited from AnimatorPlayback to a scene node and the engine's animation
 * step. Awake creates the target that OnEnable hands to the playback before subscribing to the
 * step, and OnDisable unsubscribes before rewinding. Controllers come from a cache shared by all
 * animators.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/resource/LayoutFields.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/service/Log.h"

#include <map>

namespace Platform {

namespace {

// Many nodes share one controller (every queued task); parse each file once while in use.
std::shared_ptr<const AnimatorController> Cached(Resources& resources, const std::string& file) {
    // Weak pointers let a controller be freed once nothing uses it; the next request then parses
    // the file again. A failed load stores no controller, so it is also retried on the next
    // request.
    static std::map<std::string, std::weak_ptr<const AnimatorController>> cache;
    const std::string key = resources.FullPath(file);
    if (auto found = cache[key].lock()) {
        return found;
    }
    const auto text = resources.Text(file);
    if (!text) {
        return nullptr;
    }
    auto result = AnimatorControllerLoader::Parse(*text, file);
    if (!result) {
        Log::Error(result.error);
        return nullptr;
    }
    cache[key] = result.controller;
    return result.controller;
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

bool Animator::LoadController(const std::string& path) {
    // The size test keeps the subtraction from wrapping on short names. "Animators/PaperSwap"
    // gains ".xml", while a path already ending in it stays as it is.
    const std::string file =
        path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0 ? path : path + ".xml";
    auto controller = Cached(engine().resources(), file);
    setController(controller);
    return controller != nullptr;
}

void Animator::Configure(const LayoutFields& fields) {
    if (fields.Has("controller")) {
        LoadController(fields.String("controller", ""));
    }
    // The current speed is the fallback, so a layout without the attribute leaves it unchanged.
    setSpeed(fields.Float("speed", speed()));
}

void Animator::Awake() {
    _target = std::make_unique<NodeAnimationTarget>(node());
}

// Paths are resolved on every activation, so children added while the node was hidden animate too.
void Animator::OnEnable() {
    setTarget(_target.get());
    // The callback captures a raw this, so the subscription must not outlive the animator.
    _animate = engine().onAnimate.Subscribe([this] { Evaluate(engine().time().deltaTime()); });
}

void Animator::OnDisable() {
    _animate.Reset();
    Rewind();
}

} // namespace Platform
