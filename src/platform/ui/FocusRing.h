#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

namespace Platform {

// The one outline that shows which control the keyboard is on: it follows the focused control's
// rectangle on screen, grown by `padding`, while the focus shows. It lives on a layer above the
// others (Prefabs/FocusRing). Layout: <FocusRing ring="Ring" padding="8"/>.
class FocusRing : public Component {
    FT_COMPONENT(FocusRing)

public:
    void Configure(const LayoutFields& fields) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::string _ringPath = "Ring";
    float _padding = 8;
    Node* _ring = nullptr;
};

} // namespace Platform
