// The instrument presets of the machine's band.
#pragma once

#include "instruments.h"

namespace vsound::patches {

FmPatch brass();       // fanfare section: brightens as it swells
FmPatch accordion();   // the shanty's squeezebox, two reeds tuned apart
FmPatch whistle();     // tin whistle, for the harmony line
FmPatch squareLead();  // hollow, punchy lead (odd harmonics)
FmPatch softLead();    // round lead that stays sweet when played faster
FmPatch bass();        // electric bass
FmPatch pluckBass();   // short, round bass for the jig's oom-pah
FmPatch strum();       // bright banjo-like chord chop
FmPatch mallet();      // marimba
FmPatch pad();         // soft sustained strings
FmPatch steelDrum();
FmPatch bell();

}  // namespace vsound::patches
