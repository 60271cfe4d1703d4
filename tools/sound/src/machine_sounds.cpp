// The machine's own noises: coins in and out, the lever, the stop buttons, clicks.
// They sit a few decibels under the music and are built from struck partials, filtered
// noise and pitch-dropping thumps.
#include "instruments.h"
#include "mixing.h"
#include "sounds.h"

#include <algorithm>

namespace vsound {

namespace {

// Loudest 50 ms of an effect, a few decibels under the music's (about -11 dB).
constexpr double kEffectDb = -15.0;

void finishEffect(Signal& s, double fade)
{
    removeDc(s, false);
    fadeOut(s, fade);
    level(s, Measure::Loudest50ms, kEffectDb);
}

// A low body that drops in pitch: the weight behind a thunk or a clunk.
Signal thump(double fromHz, double toHz, double sweepTime, double decayTime, double length)
{
    const int n = toSamples(length);
    Signal s(n);
    Decay sweep(sweepTime), body(decayTime);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double hz = toHz + (fromHz - toHz) * sweep.next();
        s[i] = sine(phase) * body.next();
        phase = wrapPhase(phase + hz / kSampleRate);
    }
    fadeIn(s, 0.001);
    fadeOut(s, length / 4);
    return s;
}

// Band-passed noise with a fast decay: the contact click of plastic or metal.
Signal tick(double centreHz, double q, double decayTime, double length, uint32_t seed)
{
    const int n = toSamples(length);
    Signal s(n);
    Noise noise(seed);
    Svf colour(centreHz, q);
    Decay decay(decayTime);
    for (int i = 0; i < n; ++i) {
        s[i] = colour.process(noise.next()).band * decay.next();
    }
    fadeIn(s, 0.0005);
    fadeOut(s, length / 3);
    return s;
}

}  // namespace

// A bright coin chime. It restarts every 30 to 40 ms in a payout run, so the first few
// milliseconds carry the whole character: strong attack, then a quick ring-out.
Signal coinPaid()
{
    Signal s = renderPartials(1396.9, {{1.0, 1.0, 0.04}, {2.0, 0.35, 0.03}, {2.76, 0.4, 0.03}, {4.1, 0.12, 0.015}},
                              0.0015, 0.11);
    mixIn(s, renderPartials(2093.0, {{1.0, 0.5, 0.04}, {2.0, 0.15, 0.02}}, 0.0015, 0.08), toSamples(0.012), 1.0);
    mixIn(s, tick(5500.0, 1.5, 0.002, 0.01, 101), 0, 0.5);
    finishEffect(s, 0.03);
    return s;
}

// A coin dropping into the slot: a metallic clink and a smaller second one as it settles.
Signal coinBet()
{
    const std::vector<Partial> metal = {{1.0, 1.0, 0.025}, {1.555, 0.6, 0.02}, {2.21, 0.35, 0.012}};
    Signal s(toSamples(0.09));
    mixIn(s, renderPartials(2650.0, metal, 0.001, 0.06), 0, 1.0);
    mixIn(s, tick(4800.0, 1.2, 0.003, 0.012, 111), 0, 0.4);
    mixIn(s, renderPartials(2980.0, metal, 0.001, 0.05), toSamples(0.028), 0.4);
    finishEffect(s, 0.02);
    return s;
}

// Lever pulled: a mechanical clunk, then the reels' motors whirr up.
Signal leverPull()
{
    Signal s(toSamples(0.36));
    mixIn(s, thump(140.0, 60.0, 0.02, 0.06, 0.2), 0, 0.7);
    mixIn(s, renderPartials(410.0, {{1.0, 1.0, 0.04}, {2.7, 0.5, 0.02}, {4.1, 0.3, 0.012}}, 0.001, 0.12), 0, 0.5);
    mixIn(s, tick(1200.0, 1.0, 0.006, 0.04, 121), 0, 0.8);
    mixIn(s, tick(3200.0, 2.0, 0.004, 0.02, 122), toSamples(0.018), 0.35);

    // The whirr: a buzzing motor rising in pitch, with the reels' ratchet rattling over it.
    const int start = toSamples(0.035);
    const int n = static_cast<int>(s.size()) - start;
    Noise noise(123);
    Svf ratchetColour(2200.0, 1.2);
    OnePole motorTone(1500.0);
    double motor = 0.0, ratchet = 0.0;
    for (int i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double swell = std::min(1.0, u * 6.0);
        const double hz = 90.0 + 70.0 * u;
        double buzzTone = 0.0;
        for (int h = 1; h <= 8; ++h) {
            buzzTone += sine(h * motor) / h;
        }
        const double hum = motorTone.lowpass(buzzTone);
        const double clicks = 0.5 + 0.5 * sine(ratchet);
        const double rattle = ratchetColour.process(noise.next()).band * clicks * clicks * clicks;
        s[start + i] += swell * (0.18 * hum + 0.45 * rattle);
        motor = wrapPhase(motor + hz / kSampleRate);
        ratchet = wrapPhase(ratchet + (24.0 + 16.0 * u) / kSampleRate);
    }
    finishEffect(s, 0.12);
    return s;
}

// A stop button: a firm, short thunk. The wooden knock in the mids carries it on small
// speakers; the low body gives it weight where there is bass.
Signal reelStop()
{
    Signal s(toSamples(0.12));
    mixIn(s, thump(180.0, 80.0, 0.012, 0.03, 0.12), 0, 0.6);
    mixIn(s, renderPartials(740.0, {{1.0, 1.0, 0.022}, {1.58, 0.5, 0.014}, {2.4, 0.25, 0.008}}, 0.0008, 0.08), 0, 0.8);
    mixIn(s, tick(2200.0, 1.2, 0.003, 0.02, 131), 0, 0.45);
    finishEffect(s, 0.04);
    return s;
}

// A click for buttons and menu choices: a short, clean tick with a little pitch.
Signal buttonClick()
{
    Signal s = renderPartials(1318.5, {{1.0, 1.0, 0.012}, {2.0, 0.3, 0.008}}, 0.001, 0.06);
    mixIn(s, tick(3500.0, 1.5, 0.0015, 0.008, 141), 0, 0.25);
    finishEffect(s, 0.02);
    return s;
}

// Auto play or assist switched: two rising notes, a fifth apart, in a soft square-ish tone
// (odd harmonics, few of them). Struck and quickly dying away, like the machine's other
// noises, rather than held: levelled by its loudest 50 ms as they are, it peaks among them too.
Signal switchBlip()
{
    constexpr double ring = 0.016;  // the time constant of the fundamental's decay
    const std::vector<Partial> tone = {{1.0, 1.0, ring}, {3.0, 1.0 / 6.0, ring * 0.6}, {5.0, 1.0 / 20.0, ring * 0.4}};
    Signal s(toSamples(0.2));
    mixIn(s, renderPartials(noteHz(84), tone, 0.002, 0.095), 0, 1.0);                 // C6
    mixIn(s, renderPartials(noteHz(91), tone, 0.002, 0.105), toSamples(0.095), 1.0);  // G6
    finishEffect(s, 0.01);
    return s;
}

}  // namespace vsound
