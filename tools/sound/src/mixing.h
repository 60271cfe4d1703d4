// Effects and the final touches of every sound: echo, a small room, DC removal, fades and
// levelling.
#pragma once

#include "dsp.h"

#include <cstddef>
#include <vector>

namespace vsound {

// Feedback delay whose repeats get darker, as tape echoes do. Returns the wet signal only.
class Echo {
public:
    Echo(int delaySamples, double feedback, double toneHz);
    double process(double x);

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
    double feedback_;
    OnePole tone_;
};

// A small, bright room (parallel combs into series all-passes). Returns the wet signal only.
class Room {
public:
    explicit Room(double size);  // 0..1: decay length
    double process(double x);

private:
    struct Line {
        std::vector<double> buffer;
        std::size_t pos = 0;
        double store = 0.0;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
    double feedback_;
};

// Wet output of an effect over a looping piece: the effect runs over the loop a few times
// first, so its tails from the end of the loop are already sounding at the start and the
// loop joins without a seam.
template <class Effect>
Signal loopedWet(const Signal& dry, Effect effect, int warmPasses = 3)
{
    for (int pass = 0; pass < warmPasses; ++pass) {
        for (double x : dry) {
            effect.process(x);
        }
    }
    Signal wet(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        wet[i] = effect.process(dry[i]);
    }
    return wet;
}

// Wet output of an effect over a one-shot sound that starts from silence.
template <class Effect>
Signal onceWet(const Signal& dry, Effect effect)
{
    Signal wet(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        wet[i] = effect.process(dry[i]);
    }
    return wet;
}

void addScaled(Signal& to, const Signal& from, double gain);

// Removes sub-audio drift (a 20 Hz high-pass), in the steady state of the loop if it is one.
void removeDc(Signal& s, bool loop);

void fadeIn(Signal& s, double seconds);
void fadeOut(Signal& s, double seconds);

// Levels a sound, never above the peak ceiling. Music is measured by its overall RMS; short
// sounds by their loudest 50 ms, about the span over which the ear adds up loudness.
enum class Measure { Rms, Loudest50ms };
void level(Signal& s, Measure measure, double targetDb, double peakCeilingDb = -1.5);

double peakDb(const Signal& s);
double rmsDb(const Signal& s);

}  // namespace vsound
