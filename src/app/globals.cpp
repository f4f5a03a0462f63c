/*
 * Restores every shared-state group and both window flags to their defaults; the folder globals
 * stay as they are.
 */
#include "app/globals.h"

namespace tovra {

void ResetSharedState()
{
    Session = {};
    Clinic = {};
    Booking = {};
    Report = {};
    LoggingOff = false;
    ExitInProgress = false;
}

}  // namespace tovra
