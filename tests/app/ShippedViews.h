#pragma once

#include "app/AppServices.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/sdl/SdlWindow.h"

#include <memory>
#include <string>
#include <vector>

// The shipped views in the real renderer, off screen, with the shipped texts and content: what the
// gallery draws, one view at a time, for tests that look at what the player sees.
class ShippedViews {
public:
    ShippedViews(int width, int height);
    ~ShippedViews();

    // Every view asset under Views/, by name.
    static std::vector<std::string> Names();
    // Shows the view on the middle layer, lets it come to rest and draws it; none (with the reason in
    // `error`) when it cannot be shown.
    Platform::Node* Show(const std::string& name, std::string& error);
    void Hide(Platform::Node& view);
    // Runs one frame and draws it.
    void Draw();

    Platform::Engine& engine() { return *_engine; }
    Platform::Renderer& renderer() { return *_engine->renderer(); }
    const ContentManager& content() const { return *_content; }
    const Lanthorn::Localization::LocalizationManager& localization() const { return *_localization; }

private:
    std::unique_ptr<Platform::SdlWindow> _window;
    std::unique_ptr<AppServices> _services;
    std::unique_ptr<Platform::Engine> _engine;
    std::unique_ptr<Lanthorn::Localization::LocalizationManager> _localization;
    std::unique_ptr<ContentManager> _content;
};
