#include "views/tasks/TaskComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AgendaToggleControl.h"
#include "views/tasks/AideView.h"
#include "views/tasks/SpeechBubbleControl.h"

void TaskComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<AgendaSelectionView>();
    registry.Register<AgendaToggleControl>();
    registry.Register<AideView>();
    registry.Register<SpeechBubbleControl>();
}
