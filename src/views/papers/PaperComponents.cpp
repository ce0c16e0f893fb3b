/*
 * Registers the paper control types with the registry it is given, so that layouts can name them.
 */
#include "views/papers/PaperComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/papers/DiplomacyContentControl.h"
#include "views/papers/DiplomacyProposalControl.h"
#include "views/papers/DiplomacyStampControl.h"
#include "views/papers/LawContentControl.h"
#include "views/papers/LawProposalControl.h"
#include "views/papers/MilitaryContentControl.h"
#include "views/papers/MilitaryDeployControl.h"
#include "views/papers/PeaceContentControl.h"
#include "views/papers/SignatureControl.h"
#include "views/papers/WarContentControl.h"

// Nothing but the type is passed, so the layout name has to come from the type itself. A new paper
// needs its header included above and a line here.
void PaperComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<DiplomacyContentControl>();
    registry.Register<DiplomacyProposalControl>();
    registry.Register<DiplomacyStampControl>();
    registry.Register<LawContentControl>();
    registry.Register<LawProposalControl>();
    registry.Register<MilitaryContentControl>();
    registry.Register<MilitaryDeployControl>();
    registry.Register<PeaceContentControl>();
    registry.Register<SignatureControl>();
    registry.Register<WarContentControl>();
}
