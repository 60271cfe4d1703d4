// Instruments: a two-operator FM voice (the sound of the machines' FM sound chips), struck
// partials for bells and coins, and a small drum kit. Each renders one note or hit into a
// fresh Signal that starts at the note's onset; the sequencer places it.
#pragma once

#include "dsp.h"

#include <cstdint>
#include <vector>

namespace vsound {

struct FmPatch {
    double ratio = 1.0;         // modulator frequency / carrier frequency
    double index = 1.0;         // modulation index (radians) at the onset ...
    double indexSustain = 1.0;  // ... moving towards this one
    double indexTime = 0.1;     // time constant of that move, seconds
    double feedback = 0.0;      // modulator self-feedback (radians): 0 sine-like, ~1 saw-like
    Adsr amp;
    double detuneCents = 0.0;   // a second, detuned voice for width; 0 means a single voice
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 5.5;   // Hz
    double vibratoDelay = 0.25; // seconds before the vibrato fades in
    double lowpassHz = 0.0;     // 0 means no filter
    double velocityBrightness = 0.3;  // how much a soft note dulls its index
};

// Renders one note: gateSamples long plus the release.
Signal renderNote(const FmPatch& patch, double midi, double velocity, int gateSamples);

// A struck or plucked partial: frequency ratio to the base, amplitude, decay time constant.
struct Partial {
    double ratio;
    double amp;
    double decay;
};

// Sum of decaying sine partials (bells, chimes, coins), with a short attack ramp and a
// fade to zero at the end of the given length.
Signal renderPartials(double baseHz, const std::vector<Partial>& partials, double attack, double length);

// Drum hits. The seed varies the noise from hit to hit, as real drums never repeat exactly.
Signal kick(double velocity, uint32_t seed);
Signal snare(double velocity, uint32_t seed);
Signal clap(double velocity, uint32_t seed);
Signal closedHat(double velocity, uint32_t seed);
Signal openHat(double velocity, uint32_t seed);
Signal shaker(double velocity, uint32_t seed);
Signal tambourine(double velocity, uint32_t seed);
Signal crash(double velocity, uint32_t seed);
Signal highTom(double velocity, uint32_t seed);
Signal lowTom(double velocity, uint32_t seed);

using DrumHit = Signal (*)(double velocity, uint32_t seed);

// Adds a rendered sound into out at a sample position. A sound running past the end is
// faded to zero over its last few milliseconds there rather than cut.
void mixIn(Signal& out, const Signal& sound, int at, double gain);

}  // namespace vsound
