// Building blocks of the synthesiser: deterministic maths, noise, filters and envelopes.
//
// The committed WAV files must be reproducible byte for byte on every machine, so nothing
// here calls the C library's transcendental functions (their last bits differ between
// library versions); the few we need are written out as plain IEEE arithmetic.
#pragma once

#include <cstdint>
#include <vector>

namespace vsound {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

int toSamples(double seconds);  // a duration in whole samples
double sine(double turns);  // sin(2 pi turns)
double wrapPhase(double turns);  // keeps a growing phase (in turns, >= 0) within [0, 1)
double expo(double x);      // e^x
double dbToGain(double db);
double noteHz(double midi);  // equal temperament, A4 (69) = 440 Hz

// xorshift32: tiny, fast and the same everywhere. Each sound seeds its own.
class Noise {
public:
    explicit Noise(uint32_t seed);
    double next();  // uniform in [-1, 1)

private:
    uint32_t state_;
};

// One-pole smoother: a gentle 6 dB/octave low-pass (high-pass as input minus low-pass).
class OnePole {
public:
    explicit OnePole(double cutoffHz);
    double lowpass(double x);
    double highpass(double x) { return x - lowpass(x); }

private:
    double coeff_;
    double state_ = 0.0;
};

// State-variable filter (trapezoidal form): stable at any cutoff below Nyquist.
class Svf {
public:
    Svf(double cutoffHz, double q);
    struct Out {
        double low, band, high;
    };
    Out process(double x);

private:
    double g_, k_;
    double s1_ = 0.0, s2_ = 0.0;
};

// Attack-decay-sustain-release, in seconds and a sustain level in 0..1.
struct Adsr {
    double attack = 0.005;
    double decay = 0.2;    // time constant towards the sustain level
    double sustain = 0.7;
    double release = 0.05;  // the release reaches exactly zero, so notes never end in a step
};

// Runs one note's envelope sample by sample: attack ramp, exponential decay, and after the
// gate a release that falls to zero along (1 - u)^2.
class EnvelopeRun {
public:
    EnvelopeRun(const Adsr& adsr, int gateSamples);
    int length() const { return gate_ + release_; }
    double next();

private:
    int gate_, attack_, release_;
    double sustain_, decayFactor_;
    double level_ = 0.0;
    double releaseFrom_ = 0.0;
    int n_ = 0;
};

// Exponential decay from 1 towards 0 with the given time constant, one sample at a time.
class Decay {
public:
    explicit Decay(double timeConstant);
    double next();

private:
    double factor_;
    double level_ = 1.0;
};

}  // namespace vsound
