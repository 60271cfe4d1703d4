/*
 * Builds each instrument as a fresh FmPatch returned by value, so a caller may alter its copy
 * without touching other parts. A preset assigns just the fields it cares about and leaves the
 * rest at the FmPatch defaults, which means a changed default alters every preset that does not
 * set that field. The music code passes the results to playNotes, which also reads amp.release to
 * fit notes into the buffer.
 */
#include "patches.h"

namespace vsound::patches {

FmPatch brass()
{
    FmPatch p;
    p.ratio = 1.0;
    // The index climbs from 0.5 to 2.3, so the tone opens up after the attack; no other preset
    // here has a sustained index above its starting one.
    p.index = 0.5;
    p.indexSustain = 2.3;
    p.indexTime = 0.045;
    p.feedback = 0.3;
    p.amp = {0.02, 0.5, 0.75, 0.08};
    p.detuneCents = 6.0;
    p.vibratoDepth = 0.12;
    p.vibratoDelay = 0.3;
    p.lowpassHz = 4500.0;
    return p;
}

FmPatch accordion()
{
    FmPatch p;
    p.ratio = 1.0;
    p.index = 1.6;
    p.indexSustain = 1.3;
    p.indexTime = 0.08;
    p.feedback = 0.8;
    p.amp = {0.012, 0.35, 0.8, 0.05};
    p.detuneCents = 12.0;  // the "wet" tuning that makes an accordion shimmer
    p.lowpassHz = 5000.0;
    return p;
}

FmPatch whistle()
{
    FmPatch p;
    p.ratio = 1.0;
    p.index = 0.6;
    p.indexSustain = 0.35;
    p.indexTime = 0.04;
    p.amp = {0.015, 0.4, 0.8, 0.05};
    p.vibratoDepth = 0.15;
    p.vibratoRate = 5.8;
    p.vibratoDelay = 0.2;
    return p;
}

FmPatch squareLead()
{
    FmPatch p;
    p.ratio = 2.0;  // a modulator at twice the carrier gives odd harmonics only
    p.index = 2.0;
    p.indexSustain = 1.3;
    p.indexTime = 0.12;
    p.amp = {0.005, 0.3, 0.65, 0.05};
    p.vibratoDepth = 0.15;
    p.vibratoDelay = 0.22;
    p.lowpassHz = 6000.0;
    return p;
}

FmPatch softLead()
{
    FmPatch p;
    p.ratio = 1.0;
    p.index = 1.2;
    p.indexSustain = 0.7;
    p.indexTime = 0.1;
    p.feedback = 0.2;
    p.amp = {0.01, 0.4, 0.7, 0.06};
    p.vibratoDepth = 0.12;
    p.vibratoDelay = 0.25;
    p.lowpassHz = 4500.0;
    return p;
}

FmPatch bass()
{
    FmPatch p;
    p.ratio = 1.0;
    p.index = 2.2;
    p.indexSustain = 0.8;
    p.indexTime = 0.07;
    p.feedback = 0.4;
    p.amp = {0.004, 0.3, 0.5, 0.04};
    p.lowpassHz = 1800.0;
    return p;
}

FmPatch pluckBass()
{
    // Starts duller than bass and settles lower, in both index and level, so long notes leave
    // space between the beats.
    FmPatch p;
    p.ratio = 1.0;
    p.index = 1.6;
    p.indexSustain = 0.4;
    p.indexTime = 0.06;
    p.amp = {0.004, 0.22, 0.25, 0.05};
    p.lowpassHz = 1500.0;
    return p;
}

FmPatch strum()
{
    FmPatch p;
    p.ratio = 3.0;
    p.index = 1.4;
    p.indexSustain = 0.3;
    p.indexTime = 0.04;
    // The zero sustain level lets the chord die away by itself, however long its note is held;
    // mallet and bell do the same.
    p.amp = {0.003, 0.09, 0.0, 0.03};
    p.lowpassHz = 5000.0;
    return p;
}

FmPatch mallet()
{
    FmPatch p;
    p.ratio = 4.0;  // the marimba's bar rings at about four times its fundamental
    p.index = 1.3;
    p.indexSustain = 0.0;
    p.indexTime = 0.015;
    p.amp = {0.002, 0.3, 0.0, 0.08};
    p.lowpassHz = 4000.0;
    return p;
}

FmPatch pad()
{
    FmPatch p;
    p.ratio = 1.0;
    p.index = 0.9;
    // Equal start and sustain values keep the brightness level, so there is no index time to set.
    p.indexSustain = 0.9;
    p.feedback = 0.5;
    p.amp = {0.18, 1.0, 0.85, 0.25};
    p.detuneCents = 9.0;
    p.vibratoDepth = 0.05;
    p.vibratoDelay = 0.1;
    p.lowpassHz = 2200.0;
    return p;
}

FmPatch steelDrum()
{
    FmPatch p;
    // A whole-number ratio keeps the partials harmonic and the pitch clear; the attack's edge
    // comes from the index dropping from 2.4 to 0.6.
    p.ratio = 1.0;
    p.index = 2.4;
    p.indexSustain = 0.6;
    p.indexTime = 0.05;
    p.amp = {0.003, 0.28, 0.12, 0.08};
    p.lowpassHz = 5500.0;
    return p;
}

FmPatch bell()
{
    FmPatch p;
    p.ratio = 3.5;  // inharmonic sidebands make it ring like metal
    p.index = 2.4;
    p.indexSustain = 0.2;
    p.indexTime = 0.15;
    // The long release lets the bell ring on after its gate closes, and playNotes must reserve
    // that much room at the end of the buffer.
    p.amp = {0.001, 0.45, 0.0, 0.2};
    p.velocityBrightness = 0.5;
    return p;
}

}  // namespace vsound::patches
