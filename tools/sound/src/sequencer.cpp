/*
 * Turns note and drum text into sound mixed into an existing signal. Note text is split into
 * tokens, parsed into notes placed by step, and rendered one pitch at a time, with the grid
 * converting steps to samples. Drum patterns skip the note parser and map one character to one
 * step. Malformed text throws std::runtime_error, and requireBars lets a caller check a part's
 * length before anything is rendered.
 */
#include "sequencer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace vsound {

namespace {

std::vector<std::string_view> tokens(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        // Trailing whitespace leaves nothing to add here. Tokens are never empty, which lets
        // parseNotes look at the first character unchecked.
        if (i > start) {
            out.push_back(text.substr(start, i - start));
        }
    }
    return out;
}

[[noreturn]] void fail(std::string_view what, std::string_view token)
{
    throw std::runtime_error(std::string(what) + ": \"" + std::string(token) + "\"");
}

// "C#5" -> 73; the whole token must be consumed.
int parsePitch(std::string_view p)
{
    // Semitones above C, indexed from A because the letter is used as an offset. Octaves still
    // change at C.
    static const int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (p.empty() || p[0] < 'A' || p[0] > 'G') {
        fail("bad pitch", p);
    }
    int semitone = kLetter[p[0] - 'A'];
    size_t i = 1;
    if (i < p.size() && (p[i] == '#' || p[i] == 'b')) {
        semitone += p[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i == p.size()) {
        fail("pitch without octave", p);
    }
    int octave = 0;
    for (; i < p.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(p[i]))) {
            fail("bad octave", p);
        }
        octave = octave * 10 + (p[i] - '0');
    }
    // Octave 4 starts at 60, so A4 is 5 * 12 + 9 = 69. An accidental may cross the octave: Cb4
    // gives 59, the same as B3.
    return (octave + 1) * 12 + semitone;
}

// Accepts plain digits above zero; the token is passed along just to be quoted in the error.
int parseCount(std::string_view digits, std::string_view token)
{
    if (digits.empty()) {
        fail("missing length", token);
    }
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            fail("bad length", token);
        }
        n = n * 10 + (c - '0');
    }
    if (n <= 0) {
        fail("zero length", token);
    }
    return n;
}

}  // namespace

// A length carries over to the tokens after it until another is given, and rests set it too, while
// accent and gate apply to a single token. "^G5:1 C6 E6 ^G6:5~" puts notes at steps 0, 1, 2 and 3
// with lengths 1, 1, 1 and 5, and ends at step 8.
std::vector<Note> parseNotes(std::string_view text, int* endStep)
{
    std::vector<Note> notes;
    int step = 0;
    int length = 1;
    for (std::string_view token : tokens(text)) {
        if (token == "|") {
            continue;
        }
        const std::string_view whole = token;
        Note note;
        if (token[0] == '^' || token[0] == '_') {
            note.velocity = token[0] == '^' ? 1.0 : 0.55;
            token.remove_prefix(1);
        }
        // The accent and the gate mark are stripped before the colon is looked for, so that just
        // digits are left for parseCount.
        if (!token.empty() && (token.back() == '.' || token.back() == '~')) {
            note.gate = token.back() == '.' ? 0.45 : 1.0;
            token.remove_suffix(1);
        }
        const size_t colon = token.find(':');
        if (colon != std::string_view::npos) {
            length = parseCount(token.substr(colon + 1), whole);
            token = token.substr(0, colon);
        }
        if (token != "r") {
            size_t from = 0;
            // The test includes the end of the token so that a trailing plus, or a lone accent
            // with no pitch, yields an empty pitch and is rejected instead of passing silently.
            while (from <= token.size()) {
                const size_t plus = token.find('+', from);
                const size_t end = plus == std::string_view::npos ? token.size() : plus;
                note.pitches.push_back(parsePitch(token.substr(from, end - from)));
                from = end + 1;
            }
            note.step = step;
            note.steps = length;
            notes.push_back(note);
        }
        step += length;
    }
    // The end step counts trailing rests, which the notes alone do not show.
    if (endStep != nullptr) {
        *endStep = step;
    }
    return notes;
}

int totalSteps(std::string_view text)
{
    int end = 0;
    parseNotes(text, &end);
    return end;
}

// Follows the same carried-over lengths as parseNotes but does not look at pitches, so a misspelt
// note passes here and fails when the part is played. A bar line must fall on a multiple of
// stepsPerBar; one that is left out goes unnoticed as long as the total is right.
void requireBars(std::string_view text, int stepsPerBar, int bars)
{
    int step = 0;
    int length = 1;
    for (std::string_view token : tokens(text)) {
        if (token == "|") {
            if (step % stepsPerBar != 0) {
                fail("bar line in the middle of a bar, after step " + std::to_string(step), text.substr(0, 40));
            }
            continue;
        }
        const size_t colon = token.find(':');
        if (colon != std::string_view::npos) {
            std::string_view digits = token.substr(colon + 1);
            // The gate mark follows the digits, as in "A5:1.", and would make parseCount fail.
            while (!digits.empty() && (digits.back() == '.' || digits.back() == '~')) {
                digits.remove_suffix(1);
            }
            length = parseCount(digits, token);
        }
        step += length;
    }
    if (step != stepsPerBar * bars) {
        fail("part is " + std::to_string(step) + " steps, not " + std::to_string(stepsPerBar * bars), text.substr(0, 40));
    }
}

// Moves each pitch along the major scale on tonic, which keeps a harmony in key where a fixed
// semitone shift would not. With tonic 2 and a shift of -2, E5 (76) is degree 1 of octave 6; the
// target of -1 becomes degree 6 of octave 5, giving 2 + 60 + 11 = 73, or C#5.
std::vector<Note> shiftInScale(std::vector<Note> notes, int tonic, int scaleSteps)
{
    static const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    for (Note& note : notes) {
        for (double& pitch : note.pitches) {
            const int p = static_cast<int>(pitch);
            // Adding 12 before the second remainder keeps the result in 0 to 11 for pitches below
            // the tonic as well.
            const int rel = ((p - tonic) % 12 + 12) % 12;
            const int octave = (p - tonic - rel) / 12;
            int degree = -1;
            for (int d = 0; d < 7; ++d) {
                if (kMajor[d] == rel) {
                    degree = d;
                }
            }
            if (degree < 0) {
                fail("pitch outside the scale", std::to_string(p));
            }
            const int target = degree + scaleSteps;
            // Integer division rounds toward zero, so negative targets are moved down by 6 first
            // to get the floor: -1 gives octave -1, not 0.
            const int targetOctave = octave + (target >= 0 ? target / 7 : (target - 6) / 7);
            const int targetDegree = ((target % 7) + 7) % 7;
            pitch = tonic + targetOctave * 12 + kMajor[targetDegree];
        }
    }
    return notes;
}

void playNotes(Signal& out, const FmPatch& patch, const std::vector<Note>& notes, Grid grid, const Part& part)
{
    const int size = static_cast<int>(out.size());
    const int release = std::max(1, toSamples(patch.amp.release));
    for (const Note& note : notes) {
        const int at = grid.at(part.startStep + note.step);
        // A staccato note of three steps at 2205 samples a step sounds for 0.45 * 3 * 2205, cut to
        // 2976 samples.
        int gate = static_cast<int>(note.gate * note.steps * grid.stepSamples);
        // Shortens a late note so that its release still ends inside the buffer. Tails do not wrap
        // round to the start, and a note with no room left beyond its release is dropped.
        gate = std::min(gate, size - at - release);
        if (gate <= 0) {
            continue;
        }
        for (double pitch : note.pitches) {
            const Signal sound = renderNote(patch, pitch + part.transpose, note.velocity, gate);
            mixIn(out, sound, at, part.gain);
        }
    }
}

void playNotes(Signal& out, const FmPatch& patch, std::string_view text, Grid grid, const Part& part)
{
    playNotes(out, patch, parseNotes(text), grid, part);
}

void playDrum(Signal& out, DrumHit hit, std::string_view pattern, Grid grid, double gain, uint32_t seed, bool repeat)
{
    std::string steps;
    for (char c : pattern) {
        if (c != '|' && c != ' ') {
            steps += c;
        }
    }
    // A pattern of nothing but bar lines and spaces would otherwise reach the modulo below with a
    // size of zero.
    if (steps.empty()) {
        return;
    }
    const int size = static_cast<int>(out.size());
    // The step keeps counting while the pattern index wraps, so a repeated pattern fills the
    // signal to its end and may be any length, such as the three-step "xoo".
    for (int step = 0;; ++step) {
        if (!repeat && step >= static_cast<int>(steps.size())) {
            break;
        }
        const int at = grid.at(step);
        if (at >= size) {
            break;
        }
        const char c = steps[step % steps.size()];
        double velocity;
        switch (c) {
        case 'X': velocity = 1.0; break;
        case 'x': velocity = 0.75; break;
        case 'o': velocity = 0.45; break;
        case '.':
        // This continues the outer loop, so a silent step never reaches the mix with velocity
        // unset.
        case '-': continue;
        default: fail("bad drum step", std::string_view(&c, 1));
        }
        // The seed depends on the running step, so repeats of a pattern do not reuse one seed, yet
        // the same arguments give the same seeds on every run.
        mixIn(out, hit(velocity, seed + 7919u * static_cast<uint32_t>(step)), at, gain);
    }
}

}  // namespace vsound
