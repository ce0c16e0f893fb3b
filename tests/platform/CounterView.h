#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

// A tiny view for the fixture layouts: counts clicks on its button into its count label.
class CounterView : public Platform::Component {
    FT_COMPONENT(CounterView)

public:
    int clicks = 0;
    Platform::Button* button = nullptr;
    Platform::Text* count = nullptr;

protected:
    void Awake() override {
        button = Bind<Platform::Button>("Panel/Ok");
        count = Bind<Platform::Text>("Panel/Count");
        _click = button->onClick.Subscribe([this] {
            ++clicks;
            count->setText(std::to_string(clicks));
        });
    }

private:
    Platform::Subscription _click;
};
