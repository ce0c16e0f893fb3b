#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {
class Text;
}

// The peace treaty paper; its body is read from the string table each time it is shown.
// Layout: <PeaceContentControl/> with a Content text child.
class PeaceContentControl : public Platform::Component {
    FT_COMPONENT(PeaceContentControl)

public:
    const Platform::Text* content() const { return _content; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Platform::Text* _content = nullptr;
};
