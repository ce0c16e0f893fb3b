#pragma once

#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <string>
#include <vector>

namespace Platform {
class Button;
class ComponentRegistry;
class Image;
class LayoutFields;
class Node;
class Text;
class Toggle;
} // namespace Platform

// The in-game manual: a gameplay tab and a buildings tab of help topics, each with a title, a text
// and an illustration. The turn clock stops while it is open and the views underneath stop drawing.
// Layout: the tabs are Panel/Tabs/<Tab> toggles, each tab's topics the children of Panel/Lists/<Tab>
// named by their help content id (a Toggle with Label and Highlight/LabelHighlight children), the
// illustrations Panel/Content/Illustrations/<id>; fields gameplayColor and buildingsColor tint the
// content panel.
class HelpView : public Platform::BaseView {
    FT_COMPONENT(HelpView)

public:
    struct TopicContainer {
        std::string id;
        Platform::Toggle* toggle = nullptr;
        Platform::Node* highlight = nullptr;
        Platform::Node* contentImage = nullptr;
        Platform::Text* textTopic = nullptr;
        Platform::Text* textTopicHighlight = nullptr;
        bool isSelected = false;
    };

    struct TopicGroupContainer {
        Platform::Node* container = nullptr;
        Platform::Color bgColor{1, 1, 1, 1};
        Platform::Toggle* toggle = nullptr;
        std::vector<TopicContainer> topics;
    };

    bool Show() override;
    bool Hide() override;
    void Configure(const Platform::LayoutFields& fields) override;

    const TopicGroupContainer& gameplay() const { return _gameplay; }
    const TopicGroupContainer& buildings() const { return _buildings; }
    const TopicGroupContainer* currentGroup() const { return _currentGroup; }
    const TopicContainer* lastTopic() const { return _lastTopic; }
    Platform::Button* buttonPrevious() const { return _buttonPrevious; }
    Platform::Button* buttonNext() const { return _buttonNext; }

    void ShowNext();
    void ShowPrevious();

protected:
    void Awake() override;

private:
    void BindGroup(TopicGroupContainer& group, const char* name);
    void SetCurrentGroup(TopicGroupContainer& group);
    void ShowTopic(TopicContainer& topic);
    void ResetTopic(TopicContainer& topic);
    void UpdateNavigation();
    int LastTopicIndex() const;

    Platform::Button* _buttonBack = nullptr;
    Platform::Button* _buttonPrevious = nullptr;
    Platform::Button* _buttonNext = nullptr;
    Platform::Text* _textHeader = nullptr;
    Platform::Text* _textContent = nullptr;
    Platform::Image* _bgContentImage = nullptr;
    TopicGroupContainer _gameplay;
    TopicGroupContainer _buildings;
    TopicGroupContainer* _currentGroup = nullptr;
    TopicContainer* _lastTopic = nullptr;
    bool _wasPaused = false;
    bool _ignoreToggles = false;
    bool _graphicsDisabled = false;

    std::vector<Platform::Subscription> _subscriptions;
};
