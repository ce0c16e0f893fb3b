/*
 * Puts a full-size coloured panel with a fixed heading and the given message on the front canvas
 * layer. Everything is made from nodes and components here, and the nodes belong to the scene once
 * added, so the caller has nothing to keep.
 */
#include "ErrorPanel.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ErrorPanel::Show(Platform::Engine& engine, const std::string& message) {
    using namespace Platform;
    Canvas::CreateLayers(engine.scene());
    // The result is used without a null test, which relies on CreateLayers having run just before.
    Node& layer = *engine.scene().Find(Canvas::FRONT);
    Node& panel = layer.AddChild("ErrorPanel");
    panel.rect().Stretch();
    panel.AddComponent<Image>().setColor({0x1F / 255.0f, 0x3A / 255.0f, 0x5F / 255.0f, 1});

    Node& title = panel.AddChild("Title");
    title.rect().anchorMin = {0, 0};
    title.rect().anchorMax = {1, 0};
    title.rect().pivot = {0.5f, 0};
    title.rect().position = {0, 160};
    // The anchors span the parent's full width and the negative size is taken off it: a panel 1920
    // wide leaves 1680 for the heading.
    title.rect().size = {-240, 80};
    auto& heading = title.AddComponent<Text>();
    heading.setText("First Term cannot start");
    heading.setFont("Lato-Bold");
    heading.setFontSize(56);
    heading.setColor({0xF4 / 255.0f, 0xF1 / 255.0f, 0xEA / 255.0f, 1});

    Node& body = panel.AddChild("Message");
    body.rect().Stretch();
    body.rect().position = {0, 80};
    body.rect().size = {-240, -480};
    auto& text = body.AddComponent<Text>();
    text.setText(message);
    text.setFontSize(32);
    text.setMinFontSize(20);
    text.setColor({0xF4 / 255.0f, 0xF1 / 255.0f, 0xEA / 255.0f, 1});
}
