/*
 * Processes whole signals in place or through effects that keep their state between samples. Echo
 * and Room take one sample per call and hand back the wet part, which addScaled lays over the dry
 * signal. The finishing steps have an order: DC removal and fades come before level, because level
 * measures the signal as it stands and its gain is the last thing applied.
 */
#include "mixing.h"

#include <algorithm>
#include <cmath>

namespace vsound {

// The line holds at least one sample, since process takes its position modulo the line's size.
Echo::Echo(int delaySamples, double feedback, double toneHz)
    : line_(static_cast<size_t>(std::max(1, delaySamples)), 0.0), feedback_(feedback), tone_(toneHz)
{
}

double Echo::process(double x)
{
    // The slot is read before it is overwritten, so the output is the input from exactly one line
    // length ago plus its darkened repeats.
    const double out = line_[pos_];
    line_[pos_] = x + feedback_ * tone_.lowpass(out);
    pos_ = (pos_ + 1) % line_.size();
    return out;
}

// Size 0 to 1 maps to a feedback of 0.7 to 0.96, for example 0.83 for 0.5. It has to stay below 1
// or the combs would never die away.
Room::Room(double size) : feedback_(0.7 + 0.26 * size)
{
    // Mutually prime delay lengths (in samples at 22050 Hz) keep the echoes from piling up.
    static const int kCombs[] = {558, 594, 639, 678, 711, 746, 779, 809};
    static const int kAllpasses[] = {278, 221, 171, 113};
    for (int n : kCombs) {
        combs_.push_back({std::vector<double>(n, 0.0)});
    }
    for (int n : kAllpasses) {
        allpasses_.push_back({std::vector<double>(n, 0.0)});
    }
}

double Room::process(double x)
{
    constexpr double kDamping = 0.3;  // high frequencies die sooner, as in a real room
    // The eight combs add up and each one recirculates, so the input goes in small to keep their
    // sum in range.
    const double in = 0.03 * x;
    double sum = 0.0;
    for (Line& c : combs_) {
        const double y = c.buffer[c.pos];
        c.store = y * (1.0 - kDamping) + c.store * kDamping;
        c.buffer[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.buffer.size();
        sum += y;
    }
    for (Line& a : allpasses_) {
        const double delayed = a.buffer[a.pos];
        const double y = delayed - sum;
        a.buffer[a.pos] = sum + delayed * 0.5;
        a.pos = (a.pos + 1) % a.buffer.size();
        sum = y;
    }
    return sum;
}

// Stops at the end of the shorter signal; the target is never lengthened.
void addScaled(Signal& to, const Signal& from, double gain)
{
    const size_t n = std::min(to.size(), from.size());
    for (size_t i = 0; i < n; ++i) {
        to[i] += gain * from[i];
    }
}

void removeDc(Signal& s, bool loop)
{
    OnePole drift(20.0);
    if (loop) {
        // Runs the untouched loop through the filter first, so that its state at sample 0 is the
        // one left by the loop's end. Starting from rest would put a step at the seam.
        for (int pass = 0; pass < 3; ++pass) {
            for (double x : s) {
                drift.lowpass(x);
            }
        }
    }
    for (double& x : s) {
        x = drift.highpass(x);
    }
}

void fadeIn(Signal& s, double length)
{
    const int n = std::min(static_cast<int>(s.size()), toSamples(length));
    for (int i = 0; i < n; ++i) {
        // The first sample becomes exactly zero. An empty signal gives n = 0, so the loop, and its
        // division, never runs.
        s[i] *= static_cast<double>(i) / n;
    }
}

void fadeOut(Signal& s, double length)
{
    const int size = static_cast<int>(s.size());
    const int n = std::min(size, toSamples(length));
    for (int i = 0; i < n; ++i) {
        // Counting from i + 1 brings the last sample to exactly zero. With n = 4 the gains are
        // 0.5625, 0.25, 0.0625 and 0.
        const double u = static_cast<double>(i + 1) / n;
        s[size - n + i] *= (1.0 - u) * (1.0 - u);
    }
}

double peakDb(const Signal& s)
{
    // The floor makes silence or an empty signal read as -240 dB instead of minus infinity; rmsDb
    // has the same floor, expressed as power.
    double peak = 1e-12;
    for (double x : s) {
        peak = std::max(peak, std::fabs(x));
    }
    return 20.0 * std::log10(peak);
}

double rmsDb(const Signal& s)
{
    double sum = 0.0;
    for (double x : s) {
        sum += x * x;
    }
    return 10.0 * std::log10(std::max(1e-24, sum / static_cast<double>(std::max<std::size_t>(1, s.size()))));
}

namespace {

double loudest50ms(const Signal& s)
{
    const std::size_t window = static_cast<std::size_t>(toSamples(0.05));
    double loudest = 0.0;
    // Windows overlap by half, so a burst that straddles one window's edge falls more fully inside
    // the next.
    for (std::size_t from = 0; from < s.size(); from += window / 2) {
        const std::size_t to = std::min(s.size(), from + window);
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            sum += s[i] * s[i];
        }
        // Divides by the full window even when the signal ends early, so a very short sound counts
        // as if padded with silence.
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return std::sqrt(loudest);
}

}  // namespace

void level(Signal& s, Measure measure, double targetDb, double peakCeilingDb)
{
    // Linear arithmetic and sqrt only (both exact under IEEE), so the gain is the same
    // on every machine.
    double peak = 1e-12, sum = 0.0;
    for (double x : s) {
        peak = std::max(peak, std::fabs(x));
        sum += x * x;
    }
    const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, s.size())));
    const double current = (measure == Measure::Rms ? rms : loudest50ms(s)) + 1e-12;
    // The smaller gain wins. If the target asks for 1.6 but the ceiling allows 1.05, the sound is
    // scaled by 1.05 and ends up quieter than its target. The tiny offsets keep both divisors
    // above zero for silence.
    const double gain = std::min(dbToGain(targetDb) / current, dbToGain(peakCeilingDb) / peak);
    for (double& x : s) {
        x *= gain;
    }
}

}  // namespace vsound
