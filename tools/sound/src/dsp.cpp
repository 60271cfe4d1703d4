/*
 * Provides the maths, noise, filters and envelopes that sounds are computed from, using series and
 * bit operations so that results do not hang on a library's rounding. sine and expo are the base:
 * tangent, dbToGain, noteHz and the filter and decay coefficients come from them. The classes
 * carry state from one sample to the next, so each sound needs its own objects, stepped once per
 * sample in order.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace vsound {

namespace {

constexpr double kLn2 = 0.69314718055994530942;

// Taylor series of sin on [-pi/2, pi/2]; the error there is below 1e-11.
double sineKernel(double x)
{
    const double x2 = x * x;
    double sum = 1.0 / 1307674368000.0;  // 1/15!
    sum = 1.0 / 6227020800.0 - x2 * sum;  // 1/13!
    sum = 1.0 / 39916800.0 - x2 * sum;    // 1/11!
    sum = 1.0 / 362880.0 - x2 * sum;      // 1/9!
    sum = 1.0 / 5040.0 - x2 * sum;        // 1/7!
    sum = 1.0 / 120.0 - x2 * sum;         // 1/5!
    sum = 1.0 / 6.0 - x2 * sum;           // 1/3!
    sum = 1.0 - x2 * sum;
    return x * sum;
}

// The cosine is the sine a quarter turn ahead. It is zero at 0.25 turns, so the argument must stay
// below that; Svf passes at most 0.225.
double tangent(double turns)
{
    return sine(turns) / sine(turns + 0.25);
}

}  // namespace

int toSamples(double seconds)
{
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

double sine(double turns)
{
    // Reduce to [-0.5, 0.5) turns, then fold into [-pi/2, pi/2] by symmetry.
    double t = turns - std::floor(turns + 0.5);
    double x = t * 2.0 * kPi;
    // For example, 0.4 turns gives x = 0.8 pi, which folds to 0.2 pi with the same sine.
    if (x > kPi / 2) {
        x = kPi - x;
    } else if (x < -kPi / 2) {
        x = -kPi - x;
    }
    return sineKernel(x);
}

double wrapPhase(double turns)
{
    return turns - std::floor(turns);
}

double expo(double x)
{
    if (x < -700.0) {
        return 0.0;
    }
    // e^x = 2^k e^r with |r| <= ln2/2; the series for e^r converges fast there.
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 18; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double dbToGain(double db)
{
    // 10^(db/20) = e^(db ln10 / 20)
    return expo(db * 0.11512925464970228420);
}

double noteHz(double midi)
{
    return 440.0 * expo((midi - 69.0) * kLn2 / 12.0);
}

// Zero is a fixed point of xorshift and would yield a constant -1, so a nonzero seed replaces it.
Noise::Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

double Noise::next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

OnePole::OnePole(double cutoffHz) : coeff_(1.0 - expo(-2.0 * kPi * cutoffHz / kSampleRate)) {}

double OnePole::lowpass(double x)
{
    state_ += coeff_ * (x - state_);
    return state_;
}

Svf::Svf(double cutoffHz, double q)
    : g_(tangent(std::min(cutoffHz, 0.45 * kSampleRate) / kSampleRate / 2.0)), k_(1.0 / q)
{
}

Svf::Out Svf::process(double x)
{
    const double a1 = 1.0 / (1.0 + g_ * (g_ + k_));
    const double a2 = g_ * a1;
    const double a3 = g_ * a2;
    const double v3 = x - s2_;
    const double v1 = a1 * s1_ + a2 * v3;
    const double v2 = s2_ + a2 * s1_ + a3 * v3;
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    return {v2, v1, x - k_ * v1 - v2};
}

EnvelopeRun::EnvelopeRun(const Adsr& adsr, int gateSamples)
    : gate_(std::max(1, gateSamples)),
      attack_(std::max(1, toSamples(adsr.attack))),
      release_(std::max(1, toSamples(adsr.release))),
      sustain_(adsr.sustain),
      decayFactor_(expo(-1.0 / std::max(1.0, adsr.decay * kSampleRate)))
{
}

double EnvelopeRun::next()
{
    const int n = n_++;
    if (n < gate_) {
        if (n < attack_) {
            level_ = static_cast<double>(n) / attack_;  // starts at exactly zero
        } else {
            level_ = sustain_ + (level_ - sustain_) * decayFactor_;
        }
        // Remembers the last level inside the gate, so a note released during its attack falls
        // from wherever it had got to.
        releaseFrom_ = level_;
        return level_;
    }
    // The +1 makes u reach 1 on the last of the length() samples, so that sample is exactly zero.
    const double u = static_cast<double>(n - gate_ + 1) / release_;
    if (u >= 1.0) {
        return 0.0;
    }
    return releaseFrom_ * (1.0 - u) * (1.0 - u);
}

// The lower bound avoids a division by zero: a time constant of 0 gives 1 once, then silence.
Decay::Decay(double timeConstant) : factor_(expo(-1.0 / std::max(1e-4, timeConstant * kSampleRate))) {}

double Decay::next()
{
    const double v = level_;
    level_ *= factor_;
    return v;
}

}  // namespace vsound
