// Any text as an animator controller: an error naming the file and line, or a controller that is
// then played on a tree holding the nodes its clips name, for a few frames with its parameters
// flipped.
#include "FuzzInput.h"

#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/AnimatorPlayback.h"
#include "platform/anim/NodeAnimationTarget.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace {

// Makes the node at a clip's path, each step an image so that every property can bind.
void MakePath(Platform::Node& root, const std::string& path) {
    Platform::Node* node = &root;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        Platform::Node* child = node->Find(name);
        if (child == nullptr) {
            child = &node->AddChild(name);
            child->AddComponent<Platform::Image>();
        }
        node = child;
        start = slash + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    static Platform::Engine engine(Platform::EngineOptions{nullptr, "", 1.0f / 60.0f});
    const auto result = Platform::AnimatorControllerLoader::Parse(FuzzInput::Text(data, size), "Fuzz.xml");
    if (!result) {
        if (result.error.rfind("Fuzz.xml:", 0) != 0) {
            FuzzInput::Broken("the error does not name the file: " + result.error);
        }
        return 0;
    }
    Platform::Node& root = engine.scene().root().AddChild("Root");
    root.AddComponent<Platform::Image>();
    for (const auto& clip : result.controller->clips) {
        for (const auto& track : clip.tracks) {
            MakePath(root, track.path);
        }
    }
    {
        Platform::NodeAnimationTarget target(root);
        Platform::AnimatorPlayback playback;
        playback.setTarget(&target);
        playback.setController(result.controller);
        for (int frame = 0; frame < 8; ++frame) {
            playback.Evaluate(frame == 0 ? 0.0f : 0.25f);
            for (const auto& parameter : result.controller->parameters) {
                switch (parameter.type) {
                case Platform::ParameterType::Bool:
                    playback.SetBool(parameter.name, !playback.GetBool(parameter.name));
                    break;
                case Platform::ParameterType::Int:
                    playback.SetInteger(parameter.name, frame);
                    break;
                case Platform::ParameterType::Trigger:
                    playback.SetTrigger(parameter.name);
                    break;
                }
            }
        }
    }
    root.DestroyImmediate();
    // A destroyed node's memory is freed at the end of a frame.
    engine.Tick(0);
    return 0;
}
