#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

class MilitaryTaskContent;

namespace Platform {
class Text;
}

// The military request paper: the request's text under the folder's star header.
// Layout: <MilitaryContentControl/> with a Description text child.
class MilitaryContentControl : public Platform::Component {
    FT_COMPONENT(MilitaryContentControl)

public:
    void SetContent(const MilitaryTaskContent& content);

    const Platform::Text* description() const { return _description; }

protected:
    void Awake() override;

private:
    Platform::Text* _description = nullptr;
    std::string _text;
};
