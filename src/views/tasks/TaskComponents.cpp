/*
 * Registers ten view and control types with the registry passed in, one templated call for each.
 * The type is given only as a template argument, so its header has to be included above. Nothing
 * is kept here, so the registry holds the whole result.
 */
#include "views/tasks/TaskComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AgendaToggleControl.h"
#include "views/tasks/AideView.h"
#include "views/tasks/CongressBackgroundControl.h"
#include "views/tasks/CongressCutsceneView.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"
#include "views/tasks/SpeechBubbleControl.h"
#include "views/tasks/SpeechView.h"
#include "views/tasks/WhiteHouseView.h"

void TaskComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<AgendaSelectionView>();
    registry.Register<AgendaToggleControl>();
    registry.Register<AideView>();
    registry.Register<CongressBackgroundControl>();
    registry.Register<CongressCutsceneView>();
    registry.Register<DelegationView>();
    registry.Register<DiplomacyCutsceneView>();
    registry.Register<SpeechBubbleControl>();
    registry.Register<SpeechView>();
    registry.Register<WhiteHouseView>();
}
