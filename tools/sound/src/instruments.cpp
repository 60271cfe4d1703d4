/*
 * Renders notes and hits by stepping oscillators, noise, filters and decays sample by sample into
 * a fresh buffer. renderNote computes the envelope first, since its length sets the buffer's, then
 * adds one or two FM voices and optionally filters the sum. Drums multiply tones and filtered
 * noise by decays; they and renderPartials finish with shapeEdges, so both ends reach zero. Phases
 * are kept in turns and advanced step by step, which lets the pitch move without a jump in the
 * wave. mixIn then places a finished sound in a longer buffer.
 */
#include "instruments.h"

#include <algorithm>

namespace vsound {

namespace {

constexpr double kLn2 = 0.69314718055994530942;
constexpr double kNyquistGuard = 0.45 * kSampleRate;  // keep every partial below this

// Ramps the first samples up from zero and the last ones down to zero, so that a hit
// neither starts nor ends with a step.
void shapeEdges(Signal& s, int attackSamples, int fadeSamples)
{
    const int n = static_cast<int>(s.size());
    // Both lengths are cut to the buffer's, so a very short sound is never indexed outside its
    // range. With a length of 0 the loop does not run and nothing is divided by zero.
    attackSamples = std::min(attackSamples, n);
    for (int i = 0; i < attackSamples; ++i) {
        s[i] *= static_cast<double>(i) / attackSamples;
    }
    fadeSamples = std::min(fadeSamples, n);
    for (int i = 0; i < fadeSamples; ++i) {
        // u ends at exactly 1, which silences the last sample. A fade of 4 samples multiplies them
        // by 0.5625, 0.25, 0.0625 and 0.
        const double u = static_cast<double>(i + 1) / fadeSamples;
        s[n - fadeSamples + i] *= (1.0 - u) * (1.0 - u);
    }
}

// The carrier and modulator of one FM voice at one frequency, added into out.
void addFmVoice(const FmPatch& p, double hz, double velocity, const Signal& envelope, double gain, Signal& out)
{
    const double modHz = hz * p.ratio;
    // FM sidebands reach about (index + 1) modulator steps above the carrier; a lower
    // index for high notes keeps them below Nyquist, so nothing folds back as noise.
    const double maxIndex = std::max(0.0, (kNyquistGuard - hz) / modHz - 1.0);
    // Full velocity leaves the index unchanged. With velocityBrightness 0.3, a velocity of 0.5
    // scales both index values by 0.85, so a soft note is duller as well as quieter.
    const double brightness = 1.0 - p.velocityBrightness * (1.0 - velocity);
    const double startIndex = p.index * brightness;
    const double sustainIndex = p.indexSustain * brightness;
    // Turns a depth in semitones into a relative frequency change: 0.5 semitone gives about 0.029,
    // so the pitch swings some 2.9% either way.
    const double vibratoRatio = expo(p.vibratoDepth * kLn2 / 12.0) - 1.0;
    const int vibratoStart = toSamples(p.vibratoDelay);
    const int vibratoRamp = toSamples(0.2);

    Decay indexMove(p.indexTime);
    double carrier = 0.0, modulator = 0.0, lfo = 0.0;
    double m1 = 0.0, m2 = 0.0;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        // The limit is applied to each sample, after the decay has moved the index, so neither the
        // onset nor the sustain value can exceed it.
        const double index = std::min(maxIndex, sustainIndex + (startIndex - sustainIndex) * indexMove.next());
        double bend = 1.0;
        // The LFO stands still until the delay has passed, so it starts from phase zero; together
        // with the ramp this brings the vibrato in without a pitch jump.
        if (p.vibratoDepth > 0.0 && i > vibratoStart) {
            const double ramp = std::min(1.0, static_cast<double>(i - vibratoStart) / vibratoRamp);
            bend += vibratoRatio * ramp * sine(lfo);
            lfo = wrapPhase(lfo + p.vibratoRate / kSampleRate);
        }
        // Feeding back the mean of the last two outputs, not just the last one, damps
        // sample-to-sample oscillation at strong feedback. Dividing by 2 pi turns radians into the
        // turns that sine expects.
        const double m = sine(modulator + p.feedback * 0.5 * (m1 + m2) / (2.0 * kPi));
        m2 = m1;
        m1 = m;
        out[i] += gain * envelope[i] * sine(carrier + index * m / (2.0 * kPi));
        // The same bend goes to carrier and modulator, so their frequency ratio, and with it the
        // timbre, holds during vibrato.
        carrier = wrapPhase(carrier + hz * bend / kSampleRate);
        modulator = wrapPhase(modulator + modHz * bend / kSampleRate);
    }
}

Signal tomAt(double hz, double velocity, uint32_t seed)
{
    const int n = toSamples(0.4);
    Signal s(n);
    Noise noise(seed);
    Decay bend(0.04), body(0.16), stick(0.004);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        // The pitch starts at 1.6 times hz and sinks towards it: a 196 Hz tom begins near 314 Hz.
        const double f = hz * (1.0 + 0.6 * bend.next());
        s[i] = velocity * (sine(phase) * body.next() + 0.25 * noise.next() * stick.next());
        phase = wrapPhase(phase + f / kSampleRate);
    }
    shapeEdges(s, 20, toSamples(0.05));
    return s;
}

}  // namespace

Signal renderNote(const FmPatch& patch, double midi, double velocity, int gateSamples)
{
    EnvelopeRun run(patch.amp, gateSamples);
    Signal envelope(run.length());
    for (double& e : envelope) {
        e = run.next();
    }
    Signal out(envelope.size());
    const double hz = noteHz(midi);
    if (patch.detuneCents == 0.0) {
        addFmVoice(patch, hz, velocity, envelope, velocity, out);
    } else {
        const double detuned = hz * expo(patch.detuneCents * kLn2 / 1200.0);
        // Two voices at half gain add up to no more than a single voice would. Both start at phase
        // zero and then drift apart, which gives the slow beating.
        addFmVoice(patch, hz, velocity, envelope, 0.5 * velocity, out);
        addFmVoice(patch, detuned, velocity, envelope, 0.5 * velocity, out);
    }
    if (patch.lowpassHz > 0.0) {
        // A q of 0.707 is the flattest setting without a resonant peak. One filter runs over the
        // summed voices, after the envelope.
        Svf filter(patch.lowpassHz, 0.707);
        for (double& x : out) {
            x = filter.process(x).low;
        }
    }
    return out;
}

Signal renderPartials(double baseHz, const std::vector<Partial>& partials, double attack, double length)
{
    const int n = toSamples(length);
    Signal s(n);
    for (const Partial& p : partials) {
        const double hz = baseHz * p.ratio;
        // A partial this high would come close to Nyquist or fold back below it, so it is left out
        // and the others keep their amplitudes.
        if (hz >= kNyquistGuard) {
            continue;
        }
        Decay decay(p.decay);
        double phase = 0.0;
        for (int i = 0; i < n; ++i) {
            s[i] += p.amp * sine(phase) * decay.next();
            phase = wrapPhase(phase + hz / kSampleRate);
        }
    }
    // The fade covers the last fifth of the sound. An attack that rounds to 0 samples is raised to
    // 1, which still sets the first sample to zero.
    shapeEdges(s, std::max(1, toSamples(attack)), std::max(1, n / 5));
    return s;
}

Signal kick(double velocity, uint32_t seed)
{
    const int n = toSamples(0.35);
    Signal s(n);
    Noise noise(seed);
    OnePole clickTone(2500.0);
    Decay sweep(0.028), body(0.13), click(0.003);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        // Falls from 162 Hz towards 47 Hz; the fast sweep makes the punch, while the slower body
        // decay lets the low tone ring on.
        const double f = 47.0 + 115.0 * sweep.next();
        const double thump = sine(phase) * body.next();
        const double tick = clickTone.lowpass(noise.next()) * click.next();
        s[i] = velocity * (0.95 * thump + 0.5 * tick);
        phase = wrapPhase(phase + f / kSampleRate);
    }
    shapeEdges(s, 12, toSamples(0.06));
    return s;
}

Signal snare(double velocity, uint32_t seed)
{
    const int n = toSamples(0.24);
    Signal s(n);
    Noise noise(seed);
    Svf colour(1900.0, 0.6);
    OnePole soften(4500.0);
    Decay tone(0.045), rattle(0.085);
    double p1 = 0.0, p2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double drum = (0.6 * sine(p1) + 0.4 * sine(p2)) * tone.next();
        // High-pass first, then a gentle low-pass, which leaves a broad band of noise with its
        // harshest top softened.
        const double wires = soften.lowpass(colour.process(noise.next()).high) * rattle.next();
        s[i] = velocity * (0.5 * drum + 0.8 * wires);
        p1 = wrapPhase(p1 + 185.0 / kSampleRate);
        p2 = wrapPhase(p2 + 330.0 / kSampleRate);
    }
    shapeEdges(s, 8, toSamples(0.05));
    return s;
}

Signal clap(double velocity, uint32_t seed)
{
    const int n = toSamples(0.25);
    Signal s(n);
    Noise noise(seed);
    Svf colour(1300.0, 1.3);
    const int burst = toSamples(0.009);
    Decay tail(0.06);
    for (int i = 0; i < n; ++i) {
        double env;
        // A burst is 198 samples and decays with a constant of 66, so it has dropped to about 0.05
        // when the next restarts at 1. The tail is first stepped at sample 594 and therefore also
        // begins at 1.
        if (i < 3 * burst) {
            const int k = i % burst;  // three quick hand slaps, then the room
            env = expo(-static_cast<double>(k) / toSamples(0.003));
        } else {
            env = tail.next();
        }
        s[i] = velocity * 1.6 * colour.process(noise.next()).band * env;
    }
    shapeEdges(s, 6, toSamples(0.05));
    return s;
}

namespace {

Signal hat(double velocity, uint32_t seed, double decayTime, double length)
{
    const int n = toSamples(length);
    Signal s(n);
    Noise noise(seed);
    Svf colour(7200.0, 0.9);
    Decay decay(decayTime);
    for (int i = 0; i < n; ++i) {
        s[i] = velocity * 0.7 * colour.process(noise.next()).high * decay.next();
    }
    // The fade scales with the length, so the short closed hat and the long open one both fade
    // over their last quarter.
    shapeEdges(s, 6, n / 4);
    return s;
}

}  // namespace

Signal closedHat(double velocity, uint32_t seed)
{
    return hat(velocity, seed, 0.018, 0.07);
}

Signal openHat(double velocity, uint32_t seed)
{
    return hat(velocity, seed, 0.11, 0.32);
}

Signal shaker(double velocity, uint32_t seed)
{
    const int n = toSamples(0.1);
    Signal s(n);
    Noise noise(seed);
    Svf colour(6000.0, 1.1);
    Decay decay(0.03);
    const int swell = toSamples(0.012);
    for (int i = 0; i < n; ++i) {
        // The decay is not stepped during the swell, so it takes over at 1 just where the ramp
        // arrives.
        const double env = i < swell ? static_cast<double>(i) / swell : decay.next();
        s[i] = velocity * 0.9 * colour.process(noise.next()).band * env;
    }
    // The swell already rises from zero, so a 1-sample attack adds no further shaping.
    shapeEdges(s, 1, n / 4);
    return s;
}

Signal tambourine(double velocity, uint32_t seed)
{
    const int n = toSamples(0.2);
    Signal s(n);
    Noise noise(seed);
    Svf colour(6500.0, 2.0);
    Decay decay(0.055), ring(0.07);
    double p1 = 0.0, p2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double jingles = 0.12 * (sine(p1) + sine(p2)) * ring.next();
        s[i] = velocity * (1.1 * colour.process(noise.next()).band * decay.next() + jingles);
        p1 = wrapPhase(p1 + 5240.0 / kSampleRate);
        p2 = wrapPhase(p2 + 6930.0 / kSampleRate);
    }
    shapeEdges(s, 8, n / 4);
    return s;
}

Signal crash(double velocity, uint32_t seed)
{
    const int n = toSamples(1.6);
    Signal s(n);
    Noise noise(seed);
    Svf wash(3800.0, 0.7), sizzle(6200.0, 0.9);
    Decay decay(0.45), shimmer(0.28);
    static const double kRing[] = {2983.0, 4077.0, 5166.0, 6259.0};
    double phases[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i) {
        // One noise value feeds both filters, so the two bands belong to the same burst; calling
        // next() for each would change the sound.
        const double x = noise.next();
        double ring = 0.0;
        for (int k = 0; k < 4; ++k) {
            ring += sine(phases[k]);
            phases[k] = wrapPhase(phases[k] + kRing[k] / kSampleRate);
        }
        const double body = 0.5 * wash.process(x).high + 0.6 * sizzle.process(x).band;
        s[i] = velocity * (body * decay.next() + 0.05 * ring * shimmer.next());
    }
    shapeEdges(s, 10, n / 3);
    return s;
}

Signal highTom(double velocity, uint32_t seed)
{
    return tomAt(196.0, velocity, seed);
}

Signal lowTom(double velocity, uint32_t seed)
{
    return tomAt(131.0, velocity, seed);
}

void mixIn(Signal& out, const Signal& sound, int at, double gain)
{
    const int size = static_cast<int>(out.size());
    const int len = static_cast<int>(sound.size());
    const int room = size - at;
    // A sound that starts before the buffer or at or past its end is dropped whole, not clipped to
    // the part that would fit.
    if (at < 0 || room <= 0) {
        return;
    }
    const int count = std::min(len, room);
    // Only a sound that is cut short gets a fade. With 1000 samples in out, at = 900 and a sound
    // of 300, room, count and fade are all 100, so the whole remainder fades. When fade is 0 the
    // branch below is never entered, so nothing is divided by it.
    const int fade = len > room ? std::min(room, toSamples(0.01)) : 0;
    for (int i = 0; i < count; ++i) {
        double g = gain;
        if (i >= count - fade) {
            const double u = static_cast<double>(i - (count - fade) + 1) / fade;
            g *= (1.0 - u) * (1.0 - u);
        }
        out[at + i] += g * sound[i];
    }
}

}  // namespace vsound
