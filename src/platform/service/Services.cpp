/*
 * Holds the one Services instance, built on the first call with null backends.
 */
#include "platform/service/Services.h"

namespace Platform {

Services& Services::current() {
    static Services services;
    return services;
}

} // namespace Platform
