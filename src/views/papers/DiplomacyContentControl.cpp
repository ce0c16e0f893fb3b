/*
 * Prints one diplomacy request on a letter's texts, images and stamp marks. Awake finds these by
 * layout name and must run before SetContent, which writes through most of them without a null
 * check. SetContent picks the peace or war look from the settings, then takes parsed strings and
 * the chosen delegate from the running game. With no game, the raw strings are printed, the
 * greeting is empty and both stamps are hidden.
 */
#include "views/papers/DiplomacyContentControl.h"

#include "content/DiplomacyTaskContent.h"
#include "core/DiplomacyTaskState.h"
#include "flow/Game.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void DiplomacyContentControl::Awake() {
    _header = Bind<Platform::Text>("Header");
    _greetings = Bind<Platform::Text>("Greeting");
    _dignitaryName = Bind<Platform::Text>("DignitaryName");
    _dignitaryLocation = Bind<Platform::Text>("DignitaryLocation");
    _description = Bind<Platform::Text>("Description");
    _senderName = Bind<Platform::Text>("SenderName");
    _presidentStamp = BindNode("Stamps/President");
    _stateStamp = BindNode("Stamps/State");
    if (Platform::Node* tinted = BindNode("Tinted")) {
        _coloredImages = tinted->GetComponentsInChildren<Platform::Image>(true);
    }
}

void DiplomacyContentControl::SetContent(const DiplomacyTaskContent& request) {
    // Only the address is kept, so the request must outlive its use through content().
    _content = &request;
    const Settings::Tasks& tasks = Game::settings().tasks;
    const Settings::Tasks::Task& look = request.warState() == WarState::Peace ? tasks.peace : tasks.war;
    _header->setText(look.headerText);
    for (Platform::Image* image : _coloredImages) {
        // Each image keeps its own alpha: one at 0.4 takes the header's colour but stays at 0.4.
        image->setColor(look.headerColor.withAlpha(image->color().a));
    }
    auto delegate = DiplomacyTaskState::SelectedDelegate::None;
    std::string greeting;
    std::string dignitary = request.dignitaryName();
    std::string description = request.description();
    std::string sender = request.senderName();
    if (Game::instance != nullptr) {
        // A missing task or one of another type casts to null, which leaves the delegate at None.
        if (const auto* state =
                dynamic_cast<const DiplomacyTaskState*>(Game::instance->session().GetTask(request.id()))) {
            delegate = state->selectedDelegate();
        }
        greeting = Game::instance->GetString("Dear_President");
        dignitary = Game::instance->ParseString(dignitary);
        description = Game::instance->ParseString(description);
        sender = Game::instance->ParseString(sender);
    }
    _presidentStamp->SetActive(delegate == DiplomacyTaskState::SelectedDelegate::President);
    _stateStamp->SetActive(delegate == DiplomacyTaskState::SelectedDelegate::SecretaryOfState);
    _greetings->setText(greeting);
    _dignitaryName->setText(dignitary);
    _dignitaryLocation->setText(request.dignitaryLocation());
    _description->setText(description);
    _senderName->setText(sender);
}
