/*
 * Runs a two-tab manual in which one group and one topic are current at a time. Awake binds the
 * widgets and builds a topic from each child of a tab's list. After that, tab toggles lead to
 * SetCurrentGroup, while topic toggles and the arrow buttons lead to ShowTopic, which swaps texts,
 * illustration and highlight and then updates the arrows. Because code sets the same toggles the
 * player clicks, _ignoreToggles mutes their handlers meanwhile. Show resets the selection and
 * stops the turn timer; Hide undoes the timer and drawing changes.
 */
#include "views/map/HelpView.h"

#include "content/ContentManager.h"
#include "content/HelpContent.h"
#include "flow/Game.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// Null without a content manager; callers treat that the same as an id that has no help.
const HelpContent* Help(const std::string& id) {
    return ContentManager::instance != nullptr ? ContentManager::instance->GetHelp(id) : nullptr;
}

void SetActive(Platform::Node* node, bool active) {
    if (node != nullptr) {
        node->SetActive(active);
    }
}

} // namespace

void HelpView::Configure(const Platform::LayoutFields& fields) {
    BaseView::Configure(fields);
    _gameplay.bgColor = fields.ColorValue("gameplayColor", _gameplay.bgColor);
    _buildings.bgColor = fields.ColorValue("buildingsColor", _buildings.bgColor);
}

void HelpView::Awake() {
    _buttonBack = Bind<Platform::Button>("Panel/Back");
    _buttonPrevious = Bind<Platform::Button>("Panel/Content/Previous");
    _buttonNext = Bind<Platform::Button>("Panel/Content/Next");
    _textHeader = Bind<Platform::Text>("Panel/Content/Header");
    _textContent = Bind<Platform::Text>("Panel/Content/Text");
    _bgContentImage = Bind<Platform::Image>("Panel/Content");
    _subscriptions.push_back(_buttonBack->onClick.Subscribe([this] { Hide(); }));
    _subscriptions.push_back(_buttonPrevious->onClick.Subscribe([this] { ShowPrevious(); }));
    _subscriptions.push_back(_buttonNext->onClick.Subscribe([this] { ShowNext(); }));
    BindGroup(_gameplay, "Gameplay");
    BindGroup(_buildings, "Buildings");
    // Ready on the first gameplay topic even before the first opening.
    _currentGroup = &_buildings;
    // With the buildings group set as current, this call does not return early: it hides the
    // buildings list and shows the gameplay one. Both groups must be bound by now, since it uses
    // their containers and the first topic.
    SetCurrentGroup(_gameplay);
}

void HelpView::BindGroup(TopicGroupContainer& group, const char* name) {
    group.container = BindNode(std::string("Panel/Lists/") + name);
    group.toggle = Bind<Platform::Toggle>(std::string("Panel/Tabs/") + name);
    _subscriptions.push_back(group.toggle->onValueChanged.Subscribe([this, &group](bool on) {
        // A tab switching off raises the event too, so only the one switching on selects its
        // group.
        if (on && !_ignoreToggles) {
            SetCurrentGroup(group);
        }
    }));
    for (std::size_t i = 0; i < group.container->childCount(); ++i) {
        Platform::Node& item = group.container->child(i);
        TopicContainer topic;
        topic.id = item.name();
        topic.toggle = item.GetComponent<Platform::Toggle>();
        topic.highlight = item.Find("Highlight");
        topic.contentImage = node().Find("Panel/Content/Illustrations/" + topic.id);
        if (Platform::Node* label = item.Find("Label")) {
            topic.textTopic = label->GetComponent<Platform::Text>();
        }
        if (Platform::Node* label = item.Find("Highlight/LabelHighlight")) {
            topic.textTopicHighlight = label->GetComponent<Platform::Text>();
        }
        const HelpContent* help = Help(topic.id);
        // A missing entry is logged but the topic is still added, with its label left as the
        // layout wrote it.
        if (help == nullptr) {
            Platform::Log::Error("HelpView: no help content with the id " + topic.id);
        }
        for (Platform::Text* label : {topic.textTopic, topic.textTopicHighlight}) {
            if (label != nullptr && help != nullptr) {
                label->setText(help->title());
            }
        }
        group.topics.push_back(std::move(topic));
    }
    // Handlers are attached once the list is complete and hold an index, because push_back may
    // move the topics in memory. _lastTopic does hold an address, so no topic may be added or
    // removed after this.
    for (std::size_t i = 0; i < group.topics.size(); ++i) {
        if (Platform::Toggle* toggle = group.topics[i].toggle) {
            _subscriptions.push_back(toggle->onValueChanged.Subscribe([this, &group, i](bool) {
                if (!_ignoreToggles) {
                    ShowTopic(group.topics[i]);
                }
            }));
        }
    }
}

bool HelpView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    // Kept inactive while the selection is rebuilt, and activated again as the last step.
    node().SetActive(false);
    if (Game::instance != nullptr) {
        Utils::Timer& timer = Game::instance->turnTimer();
        // Read before the stop, so that Hide restarts the timer only if it was running; a game
        // that was already paused stays paused.
        _wasPaused = !timer.active();
        timer.Stop();
    }
    // The topic handlers run on switching off as well as on, so they are muted to keep this reset
    // from reaching ShowTopic.
    _ignoreToggles = true;
    for (TopicGroupContainer* group : {&_gameplay, &_buildings}) {
        group->toggle->SetIsOnWithoutNotify(false);
        for (TopicContainer& topic : group->topics) {
            ResetTopic(topic);
        }
    }
    _ignoreToggles = false;
    // The topics were all reset above, so ShowTopic has no earlier one left to deselect.
    _lastTopic = nullptr;
    _currentGroup = &_buildings;
    SetCurrentGroup(_gameplay);
    // ShowTopic clears the flag when it finishes, so it has to be set again before the tab's
    // toggle is switched on.
    _ignoreToggles = true;
    _gameplay.toggle->setIsOn(true);
    _ignoreToggles = false;
    if (Game::instance != nullptr) {
        Game::instance->DisableGraphicsInViews(this);
        _graphicsDisabled = true;
    }
    node().SetActive(true);
    return true;
}

bool HelpView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    if (Game::instance != nullptr) {
        if (!_wasPaused) {
            Game::instance->turnTimer().Start();
        }
        // Drawing is enabled again only to match an earlier disable by Show, and the flag is
        // cleared so that it happens once.
        if (_graphicsDisabled) {
            Game::instance->EnableGraphicsInViews();
            _graphicsDisabled = false;
        }
    }
    return true;
}

void HelpView::SetCurrentGroup(TopicGroupContainer& group) {
    if (_currentGroup == &group) {
        return;
    }
    if (_currentGroup != nullptr) {
        SetActive(_currentGroup->container, false);
    }
    _currentGroup = &group;
    SetActive(group.container, true);
    _bgContentImage->setColor(group.bgColor);
    // Entering a tab starts at its first topic, whatever was open there before.
    if (!group.topics.empty()) {
        ShowTopic(group.topics.front());
    }
}

// Deselects the previous topic before selecting the new one, so at most one is selected across
// both tabs. An id without help content can still be selected and gives an empty header and text.
void HelpView::ShowTopic(TopicContainer& topic) {
    if (topic.isSelected) {
        return;
    }
    _ignoreToggles = true;
    if (_lastTopic != nullptr) {
        ResetTopic(*_lastTopic);
    }
    _lastTopic = &topic;
    const HelpContent* help = Help(topic.id);
    _textHeader->setText(help != nullptr ? help->title() : std::string());
    _textContent->setText(help != nullptr ? help->content() : std::string());
    topic.isSelected = true;
    if (topic.toggle != nullptr) {
        topic.toggle->setIsOn(true);
    }
    SetActive(topic.contentImage, true);
    SetActive(topic.highlight, true);
    _ignoreToggles = false;
    UpdateNavigation();
}

void HelpView::ResetTopic(TopicContainer& topic) {
    if (topic.toggle != nullptr) {
        topic.toggle->setIsOn(false);
    }
    topic.isSelected = false;
    SetActive(topic.contentImage, false);
    SetActive(topic.highlight, false);
}

// Finds the topic by address in the current group; -1 means nothing is shown yet or the last topic
// belongs to the other tab.
int HelpView::LastTopicIndex() const {
    if (_currentGroup == nullptr || _lastTopic == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < _currentGroup->topics.size(); ++i) {
        if (&_currentGroup->topics[i] == _lastTopic) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void HelpView::UpdateNavigation() {
    const int index = LastTopicIndex();
    const int count = _currentGroup != nullptr ? static_cast<int>(_currentGroup->topics.size()) : 0;
    // With three topics, index 0 enables only Next, 1 enables both and 2 only Previous, as 2 + 1 <
    // 3 fails. Without the index >= 0 test, -1 would enable Next, because -1 + 1 < 3.
    _buttonNext->setInteractable(index >= 0 && index + 1 < count);
    _buttonPrevious->setInteractable(index >= 0 && index - 1 >= 0);
}

void HelpView::ShowNext() {
    const int index = LastTopicIndex();
    // A non-negative index implies that _currentGroup is set. At the last topic the call does
    // nothing; it does not wrap round.
    if (index >= 0 && index + 1 < static_cast<int>(_currentGroup->topics.size())) {
        ShowTopic(_currentGroup->topics[static_cast<std::size_t>(index + 1)]);
    }
}

void HelpView::ShowPrevious() {
    const int index = LastTopicIndex();
    if (index >= 1) {
        ShowTopic(_currentGroup->topics[static_cast<std::size_t>(index - 1)]);
    }
}
