/*
 * Makes the five components behind the end-of-term views known to the registry, one call per type;
 * a new component for these layouts needs its own call here.
 */
#include "views/end/EndComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/end/CertificateControl.h"
#include "views/end/CertificatePrinter.h"
#include "views/end/CertificateView.h"
#include "views/end/EndScreenView.h"
#include "views/end/IntermissionView.h"

void EndComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<CertificateControl>();
    registry.Register<CertificatePrinter>();
    registry.Register<CertificateView>();
    registry.Register<EndScreenView>();
    registry.Register<IntermissionView>();
}
