#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

class DiplomacyContentControl;

// The diplomacy letter on the desk, waiting for its stamp.
// Layout: <DiplomacyProposalControl/> with the DiplomacyContentControl Paper.
class DiplomacyProposalControl : public Platform::Component {
    FT_COMPONENT(DiplomacyProposalControl)

public:
    DiplomacyContentControl* paper() const { return _paper; }

protected:
    void Awake() override;

private:
    DiplomacyContentControl* _paper = nullptr;
};
