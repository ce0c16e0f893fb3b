/*
 * Binds eight component classes to name strings in the registry that the caller passes in.
 */
#include "screens/ScreenComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "screens/AgendaSelectionView.h"
#include "screens/AgendaToggleControl.h"
#include "screens/AideView.h"
#include "screens/MilitaryContentControl.h"
#include "screens/PeaceContentControl.h"
#include "screens/SignatureControl.h"
#include "screens/SpeechBubbleControl.h"
#include "screens/WarContentControl.h"

// The strings are written out by hand, apart from the C++ class names: renaming a class does not
// touch them, while changing a string breaks the layouts that use it. A new component needs its
// own line here.
void ScreenComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<AideView>("AideView");
    registry.Register<AgendaSelectionView>("AgendaSelectionView");
    registry.Register<AgendaToggleControl>("AgendaToggleControl");
    registry.Register<MilitaryContentControl>("MilitaryContentControl");
    registry.Register<PeaceContentControl>("PeaceContentControl");
    registry.Register<SignatureControl>("SignatureControl");
    registry.Register<SpeechBubbleControl>("SpeechBubbleControl");
    registry.Register<WarContentControl>("WarContentControl");
}
