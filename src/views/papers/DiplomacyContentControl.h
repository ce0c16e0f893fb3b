#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <vector>

class DiplomacyTaskContent;

namespace Platform {
class Image;
class Node;
class Text;
} // namespace Platform

// A printed diplomacy letter: the header band in the peace or war colour, the greeting, who to meet
// and where, the body, the sender, and the stamp mark of whoever was chosen to go.
// Layout: <DiplomacyContentControl/> with the texts Header, Greeting, DignitaryName,
// DignitaryLocation, Description and SenderName, the node Tinted whose child images take the header
// colour, and the stamp marks Stamps/President and Stamps/State.
class DiplomacyContentControl : public Platform::Component {
    FT_COMPONENT(DiplomacyContentControl)

public:
    void SetContent(const DiplomacyTaskContent& request);
    const DiplomacyTaskContent* content() const { return _content; }

    const Platform::Text* header() const { return _header; }
    const Platform::Text* description() const { return _description; }

protected:
    void Awake() override;

private:
    Platform::Text* _header = nullptr;
    std::vector<Platform::Image*> _coloredImages;
    Platform::Text* _greetings = nullptr;
    Platform::Text* _dignitaryName = nullptr;
    Platform::Text* _dignitaryLocation = nullptr;
    Platform::Text* _description = nullptr;
    Platform::Text* _senderName = nullptr;
    Platform::Node* _presidentStamp = nullptr;
    Platform::Node* _stateStamp = nullptr;
    const DiplomacyTaskContent* _content = nullptr;
};
