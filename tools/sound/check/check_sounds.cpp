// Checks the committed WAV files of the machine. Usage: velmora-sound-check CHECK DIR
//   format  each file is RIFF/WAVE, a 16-byte PCM "fmt " chunk (mono, 16 bit, 22050 Hz)
//           followed by "data" up to the end of the file, and its length fits its cue
//   seams   loops join without a click; one-shots start and end quietly
//   peaks   nothing reaches -1 dBFS (the player's mixer lets one sound alone through untouched
//           only below it) and every sound peaks above -8 dBFS, among the others
// The reader here is written independently of the synthesiser's writer on purpose.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* name;
    bool loop;
    double minSeconds, maxSeconds;  // what its cue allows (the wait after it, its role)
};

const Expected kSounds[] = {
    {"big1.wav", false, 1.0, 1.3},   {"big2.wav", true, 10.0, 20.0},  {"chance.wav", true, 8.0, 20.0},
    {"jacgame.wav", true, 8.0, 20.0}, {"reg.wav", false, 1.4, 1.6},   {"single.wav", true, 2.0, 10.0},
    {"payout.wav", false, 0.06, 0.12}, {"sin.wav", false, 0.8, 0.9},   {"window.wav", false, 0.04, 0.08},
    {"stop.wav", false, 0.08, 0.15},  {"start.wav", false, 0.25, 0.4}, {"bet.wav", false, 0.06, 0.1},
    {"auto.wav", false, 0.15, 0.25},
};

constexpr int kRate = 22050;
constexpr int kMinus1Dbfs = 29204;   // 32767 * 10^(-1/20)
constexpr int kMinus8Dbfs = 13045;   // 32767 * 10^(-8/20)
constexpr int kQuietEdge = 330;      // about 1% of full scale: no audible step from silence

struct Wave {
    std::vector<int16_t> samples;
    std::string error;  // empty when the file is well-formed
};

uint32_t le32(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t le16(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

bool tagAt(const std::vector<unsigned char>& b, size_t at, const char* tag)
{
    return std::equal(tag, tag + 4, b.begin() + static_cast<long>(at));
}

Wave readWave(const std::string& path)
{
    Wave w;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        w.error = "cannot open";
        return w;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (b.size() < 44) {
        w.error = "shorter than a header";
        return w;
    }
    struct Field {
        bool ok;
        const char* what;
    };
    const Field fields[] = {
        {tagAt(b, 0, "RIFF"), "no RIFF tag"},
        {le32(b, 4) == b.size() - 8, "RIFF length is not the file length - 8"},
        {tagAt(b, 8, "WAVE"), "no WAVE tag"},
        {tagAt(b, 12, "fmt "), "first chunk is not \"fmt \""},
        {le32(b, 16) == 16, "fmt chunk is not 16 bytes"},
        {le16(b, 20) == 1, "format tag is not PCM"},
        {le16(b, 22) == 1, "not mono"},
        {le32(b, 24) == kRate, "not 22050 Hz"},
        {le32(b, 28) == kRate * 2, "byte rate is not 44100"},
        {le16(b, 32) == 2, "block alignment is not 2"},
        {le16(b, 34) == 16, "not 16 bits"},
        {tagAt(b, 36, "data"), "\"data\" does not follow \"fmt \""},
        {le32(b, 40) == b.size() - 44, "data length is not the rest of the file"},
        {b.size() % 2 == 0, "odd number of sample bytes"},
    };
    for (const Field& f : fields) {
        if (!f.ok) {
            w.error = f.what;
            return w;
        }
    }
    for (size_t at = 44; at + 1 < b.size(); at += 2) {
        w.samples.push_back(static_cast<int16_t>(le16(b, at)));
    }
    return w;
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A loop plays s[n-1] then s[0]. Neither the step across the seam nor the change of slope
// there may stand out against the steps of the 1.5 ms on either side of it: twice their
// median, plus a few steps of grace for near-silence.
std::string checkSeam(const std::vector<int16_t>& s)
{
    const long n = static_cast<long>(s.size());
    auto at = [&](long i) { return static_cast<double>(s[static_cast<size_t>((i % n + n) % n)]); };
    constexpr long kSide = 32;
    std::vector<double> steps, bends;
    for (long i = -kSide; i < kSide; ++i) {
        if (i != -1) {  // the seam's own step, from s[n-1] to s[0]
            steps.push_back(std::fabs(at(i + 1) - at(i)));
        }
        if (i != -2 && i != -1) {  // and the slope changes that straddle it
            bends.push_back(std::fabs(at(i + 2) - 2 * at(i + 1) + at(i)));
        }
    }
    const double step = std::fabs(at(0) - at(-1));
    const double bend = std::max(std::fabs(at(0) - 2 * at(-1) + at(-2)), std::fabs(at(1) - 2 * at(0) + at(-1)));
    const double stepLimit = 2 * median(steps) + 8;
    const double bendLimit = 2 * median(bends) + 8;
    char text[160];
    if (step > stepLimit) {
        std::snprintf(text, sizeof text, "step across the seam %.0f, neighbours allow %.0f", step, stepLimit);
        return text;
    }
    if (bend > bendLimit) {
        std::snprintf(text, sizeof text, "slope change at the seam %.0f, neighbours allow %.0f", bend, bendLimit);
        return text;
    }
    return {};
}

std::string checkEdges(const std::vector<int16_t>& s)
{
    if (std::abs(s.front()) > kQuietEdge) {
        return "starts with a step of " + std::to_string(s.front());
    }
    if (std::abs(s.back()) > kQuietEdge) {
        return "ends with a step of " + std::to_string(s.back());
    }
    return {};
}

std::string check(const std::string& what, const Expected& e, const Wave& w)
{
    if (!w.error.empty()) {
        return w.error;
    }
    if (w.samples.size() < 3) {
        return "too short to be a sound";
    }
    if (what == "format") {
        const double length = static_cast<double>(w.samples.size()) / kRate;
        if (length < e.minSeconds || length > e.maxSeconds) {
            return "lasts " + std::to_string(length) + " s, outside " + std::to_string(e.minSeconds) + ".." +
                   std::to_string(e.maxSeconds);
        }
        return {};
    }
    if (what == "seams") {
        return e.loop ? checkSeam(w.samples) : checkEdges(w.samples);
    }
    int peak = 0;
    for (int16_t v : w.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    if (peak >= kMinus1Dbfs) {
        return "peak " + std::to_string(peak) + " reaches -1 dBFS";
    }
    if (peak < kMinus8Dbfs) {
        return "peak " + std::to_string(peak) + " is below -8 dBFS, far under the others";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc == 3 ? argv[1] : "";
    if (what != "format" && what != "seams" && what != "peaks") {
        std::fprintf(stderr, "usage: velmora-sound-check format|seams|peaks DIR\n");
        return 2;
    }
    int failures = 0;
    for (const Expected& e : kSounds) {
        const std::string problem = check(what, e, readWave(std::string(argv[2]) + "/" + e.name));
        std::printf("%-12s %s\n", e.name, problem.empty() ? "ok" : problem.c_str());
        failures += problem.empty() ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
