// The music: the BIG fanfare and its sea-shanty jig, the chance-mode tune (also the menu and
// game-over music at other rates), the JAC game drive, the REG and single-bonus jingles and
// the single-bonus loop.
#include "mixing.h"
#include "patches.h"
#include "sequencer.h"
#include "sounds.h"

#include <string>
#include <vector>

namespace vsound {

namespace {

using Chords = std::vector<std::vector<std::string>>;

// Writes one bar per chord from a template in which {0}, {1}, ... stand for the chord's
// notes, e.g. "{0}:3 {1}:3" for a root-fifth bass.
std::string perChord(const Chords& chords, std::string_view pattern, int stepsPerBar)
{
    std::string out;
    for (const auto& chord : chords) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
                out += chord.at(static_cast<size_t>(pattern[i + 1] - '0'));
                i += 2;
            } else {
                out += pattern[i];
            }
        }
        out += " | ";
    }
    requireBars(out, stepsPerBar, static_cast<int>(chords.size()));
    return out;
}

// A drum part of the given number of steps with hits only where listed.
std::string hitsAt(int steps, const std::vector<std::pair<int, char>>& hits)
{
    std::string pattern(static_cast<size_t>(steps), '.');
    for (const auto& [step, mark] : hits) {
        pattern.at(static_cast<size_t>(step)) = mark;
    }
    return pattern;
}

// Level and clean-up shared by the looping pieces: the same loudness for all of them.
void finishLoop(Signal& mix)
{
    removeDc(mix, true);
    level(mix, Measure::Rms, -16.0);
}

// Jingles start from silence, end in a fade and are levelled by their peak.
void finishJingle(Signal& mix, double fade)
{
    removeDc(mix, false);
    fadeOut(mix, fade);
    level(mix, Measure::Loudest50ms, -11.5);
}

void addRoom(Signal& mix, double size, double amount, bool loop)
{
    const Signal wet = loop ? loopedWet(mix, Room(size)) : onceWet(mix, Room(size));
    addScaled(mix, wet, amount);
}

void addEcho(Signal& mix, const Signal& source, int delay, double feedback, double amount, bool loop)
{
    const Signal wet = loop ? loopedWet(source, Echo(delay, feedback, 3000.0)) : onceWet(source, Echo(delay, feedback, 3000.0));
    addScaled(mix, wet, amount);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// BIG: a brass "ta-ta-ta taaa" from the dominant to D major, with bells on top. The jig in
// big2.wav starts in D right after it.
Signal bigFanfare()
{
    const Grid triplet{2940};  // triplet eighths at 150 beats a minute
    Signal mix(toSamples(1.2));
    const Part brass{0.3};
    playNotes(mix, patches::brass(), "^A5:1. A5:1. A5:1. ^D6:6~", triplet, brass);
    playNotes(mix, patches::brass(), "^E5:1. E5:1. E5:1. ^A5:6~", triplet, brass);
    playNotes(mix, patches::brass(), "^C#5:1. C#5:1. C#5:1. ^F#5:6~", triplet, brass);
    playNotes(mix, patches::brass(), "^A3:1. A3:1. A3:1. ^D4:6~", triplet, {0.28});
    playNotes(mix, patches::bass(), "A2:1. A2:1. A2:1. ^D2:6~", triplet, {0.5});
    const Grid sixth{1470};  // bells run up in sixteenth triplets over the held chord
    playNotes(mix, patches::bell(), "r:6 D6:1 F#6 A6 D7:4", sixth, {0.22});
    playDrum(mix, snare, "xxx.", triplet, 0.45, 11, false);
    playDrum(mix, kick, "X..X", triplet, 0.8, 12, false);
    playDrum(mix, crash, "...X", triplet, 0.4, 13, false);
    addRoom(mix, 0.5, 0.2, false);
    finishJingle(mix, 0.3);
    return mix;
}

// ---------------------------------------------------------------------------------------
// BIG small-role games: a 6/8 sea-shanty jig in D major, sixteen bars. Accordion tune,
// a tin whistle in thirds below it in the second half, boom-chick vamp, tambourine.
Signal bigMusic()
{
    const Grid eighth{3500};  // dotted quarter at 126 a minute
    constexpr int kBars = 16;
    constexpr int kSteps = kBars * 6;
    const std::string tuneA =
        "| ^D5:2 F#5:1 A5:2 F#5:1 | ^B5:2 G5:1 B5:1 A5:1 G5:1 | ^F#5:2 A5:1 D6:2 A5:1 "
        "| ^E5:1 F#5:1 G5:1 F#5:1 E5:1 C#5:1 | ^D5:2 F#5:1 A5:2 F#5:1 | ^B5:2 G5:1 D6:2 B5:1 "
        "| ^A5:1 G5:1 F#5:1 E5:2 C#5:1 | ^D5:2 D5:1 D5:1 E5:1 F#5:1 ";
    const std::string tuneB =
        "| ^G5:2 B5:1 D6:2 B5:1 | ^A5:2 F#5:1 D5:2 F#5:1 | ^E5:2 G5:1 B5:2 G5:1 | ^A5:2 C#6:1 E6:2 C#6:1 "
        "| ^D6:2 B5:1 G5:2 B5:1 | ^A5:2 F#5:1 D5:1 E5:1 F#5:1 | ^B5:2 G5:1 E5:2 G5:1 | ^A5:3 A4:1 C#5:1 E5:1 ";
    const Chords chords = {
        {"D3", "A2", "A3+D4+F#4"}, {"G2", "D3", "G3+B3+D4"}, {"D3", "A2", "A3+D4+F#4"}, {"A2", "E3", "A3+C#4+E4"},
        {"D3", "A2", "A3+D4+F#4"}, {"G2", "D3", "G3+B3+D4"}, {"A2", "E3", "G3+C#4+E4"}, {"D3", "A2", "A3+D4+F#4"},
        {"G2", "D3", "G3+B3+D4"},  {"D3", "A2", "A3+D4+F#4"}, {"E3", "B2", "G3+B3+E4"}, {"A2", "E3", "A3+C#4+E4"},
        {"G2", "D3", "G3+B3+D4"},  {"D3", "A2", "A3+D4+F#4"}, {"E3", "B2", "G3+B3+E4"}, {"A2", "C#3", "A3+C#4+E4"},
    };

    requireBars(tuneA + tuneB, 6, kBars);

    Signal lead(eighth.at(kSteps));
    playNotes(lead, patches::accordion(), tuneA + tuneB, eighth, {0.42});
    constexpr int kTonicD = 2;
    const std::vector<Note> thirdsBelow = shiftInScale(parseNotes(tuneB), kTonicD, -2);
    playNotes(lead, patches::whistle(), thirdsBelow, eighth, {.gain = 0.2, .startStep = 8 * 6});

    Signal mix(lead.size());
    playNotes(mix, patches::pluckBass(), perChord(chords, "{0}:3 {1}:3", 6), eighth, {0.62});
    playNotes(mix, patches::strum(), perChord(chords, "r:2 {2}:1 r:2 {2}:1", 6), eighth, {0.12});
    playDrum(mix, kick, "X.....", eighth, 0.7, 21);
    playDrum(mix, snare, "...x..", eighth, 0.3, 22);
    playDrum(mix, tambourine, "xoo", eighth, 0.18, 23);
    playDrum(mix, crash, hitsAt(kSteps, {{0, 'x'}, {48, 'x'}}), eighth, 0.22, 24);
    const Grid sixteenth{1750};
    playDrum(mix, snare, hitsAt(2 * kSteps, {{186, 'o'}, {187, 'o'}, {188, 'x'}, {189, 'x'}, {190, 'X'}}), sixteenth,
             0.3, 25);

    addScaled(mix, lead, 1.0);
    addEcho(mix, lead, 3 * eighth.stepSamples, 0.25, 0.18, true);
    addRoom(mix, 0.45, 0.12, true);
    finishLoop(mix);
    return mix;
}

// ---------------------------------------------------------------------------------------
// Chance mode: a lilting G major tune over a 3+3+2 groove. It is also the menu music
// (slower and lower) and the game-over music (much faster and higher), so its brightness
// stays moderate and it is low-passed before levelling.
Signal chanceMusic()
{
    const Grid sixteenth{2625};  // 126 beats a minute
    constexpr int kSteps = 8 * 16;
    const std::string tune =
        "| D5:3 G5:3 A5:2 B5:4 A5:2 G5:2 | E5:3 G5:3 B5:2 G5:4 E5:2 D5:2 "
        "| E5:3 G5:3 C6:2 B5:4 A5:2 G5:2 | A5:6 F#5:2 D5:4 E5:2 F#5:2 "
        "| G5:3 B5:3 D6:2 B5:4 A5:2 G5:2 | F#5:3 D5:3 B4:2 D5:4 F#5:2 A5:2 "
        "| G5:3 E5:3 C5:2 E5:2 G5:2 C6:2 B5:2 | A5:4 F#5:2 A5:2 D6:4 C6:2 A5:2 ";
    const Chords chords = {
        {"G2", "D3", "B2", "G3", "B3", "D4", "G4"}, {"E2", "B2", "G2", "E3", "G3", "B3", "E4"},
        {"C3", "G2", "E2", "G3", "C4", "E4", "G4"}, {"D3", "A2", "F#2", "A3", "D4", "F#4", "A4"},
        {"G2", "D3", "B2", "G3", "B3", "D4", "G4"}, {"B2", "F#2", "D3", "F#3", "B3", "D4", "F#4"},
        {"C3", "G2", "E2", "G3", "C4", "E4", "G4"}, {"D3", "A2", "F#2", "A3", "D4", "F#4", "A4"},
    };

    requireBars(tune, 16, 8);

    Signal lead(sixteenth.at(kSteps));
    playNotes(lead, patches::softLead(), tune, sixteenth, {0.4});
    playNotes(lead, patches::mallet(), tune, sixteenth, {.gain = 0.22, .transpose = 12});  // an octave up

    Signal mix(lead.size());
    playNotes(mix, patches::bass(), perChord(chords, "{0}:3 {0}:3 {0}:2 {1}:4 {2}:4", 16), sixteenth, {0.55});
    playNotes(mix, patches::mallet(), perChord(chords, "{3}:2 {4} {5} {6} {5} {4} {5} {4}", 16), sixteenth, {0.16});
    playNotes(mix, patches::pad(), perChord(chords, "{3}+{4}+{5}:16", 16), sixteenth, {0.07});
    playDrum(mix, kick, "X.....x.X.......", sixteenth, 0.6, 31);
    playDrum(mix, clap, "....x.......x...", sixteenth, 0.22, 32);
    playDrum(mix, shaker, "xooxooxoxooxooxo", sixteenth, 0.1, 33);

    addScaled(mix, lead, 1.0);
    addEcho(mix, lead, 3 * sixteenth.stepSamples, 0.3, 0.16, true);
    addRoom(mix, 0.5, 0.14, true);
    Svf mellow(6000.0, 0.6);
    for (int pass = 0; pass < 2; ++pass) {  // settle the filter on the loop before keeping its output
        for (double x : mix) {
            mellow.process(x);
        }
    }
    for (double& x : mix) {
        x = mellow.process(x).low;
    }
    finishLoop(mix);
    return mix;
}

// ---------------------------------------------------------------------------------------
// JAC game: a driving E minor piece at 150 beats a minute, octave bass, brass stabs on the
// off-beats and a hollow square lead; ends on B7 to fall back into E minor.
Signal jacMusic()
{
    const Grid sixteenth{2205};  // 150 beats a minute
    constexpr int kSteps = 8 * 16;
    const std::string tune =
        "| ^E5:3 B4:1 E5:2 G5:2 ^B5:4 A5:2 G5:2 | ^G5:3 E5:1 G5:2 C6:2 ^E6:4 D6:2 B5:2 "
        "| ^F#5:3 D5:1 F#5:2 A5:2 ^D6:4 C6:2 A5:2 | ^B5:4 G5:2 E5:2 F#5:2 G5:2 A5:2 B5:2 "
        "| ^E6:3 D6:1 B5:2 G5:2 ^E5:4 G5:2 B5:2 | ^C6:3 B5:1 G5:2 E5:2 ^C5:4 E5:2 G5:2 "
        "| ^D6:2 C6:2 B5:2 A5:2 F#5:2 A5:2 D6:2 F#6:2 | ^F#6:4 D#6:2 B5:2 A5:2 F#5:2 D#5:2 B4:2 ";
    const Chords chords = {
        {"E2", "E3", "E4+G4+B4"}, {"C2", "C3", "E4+G4+C5"}, {"D2", "D3", "F#4+A4+D5"}, {"E2", "E3", "E4+G4+B4"},
        {"E2", "E3", "E4+G4+B4"}, {"C2", "C3", "E4+G4+C5"}, {"D2", "D3", "F#4+A4+D5"}, {"B1", "B2", "F#4+A4+D#5"},
    };

    requireBars(tune, 16, 8);

    Signal lead(sixteenth.at(kSteps));
    playNotes(lead, patches::squareLead(), tune, sixteenth, {0.36});

    Signal mix(lead.size());
    playNotes(mix, patches::bass(), perChord(chords, "{0}:2 {1} {0} {1} {0} {1} {0} {1}", 16), sixteenth, {0.5});
    playNotes(mix, patches::brass(), perChord(chords, "^{2}:2. r:4 {2}:2. r:2 ^{2}:4. r:2", 16), sixteenth, {0.12});
    playDrum(mix, kick, "X.......X.x.....", sixteenth, 0.75, 41);
    playDrum(mix, snare, "....X.......X...", sixteenth, 0.42, 42);
    playDrum(mix, closedHat, "x.o.x.o.x.o.x...", sixteenth, 0.22, 43);
    playDrum(mix, openHat, "..............x.", sixteenth, 0.16, 44);
    playDrum(mix, crash, hitsAt(kSteps, {{0, 'X'}, {64, 'x'}}), sixteenth, 0.22, 45);
    playDrum(mix, highTom, hitsAt(kSteps, {{116, 'x'}, {117, 'x'}, {118, 'x'}}), sixteenth, 0.45, 46);
    playDrum(mix, lowTom, hitsAt(kSteps, {{119, 'x'}, {120, 'x'}, {121, 'X'}}), sixteenth, 0.5, 47);
    playDrum(mix, snare, hitsAt(kSteps, {{122, 'o'}, {123, 'o'}, {124, 'x'}, {125, 'x'}, {126, 'X'}, {127, 'X'}}),
             sixteenth, 0.35, 48);

    addScaled(mix, lead, 1.0);
    addEcho(mix, lead, 3 * sixteenth.stepSamples, 0.3, 0.2, true);
    addRoom(mix, 0.4, 0.1, true);
    finishLoop(mix);
    return mix;
}

// ---------------------------------------------------------------------------------------
// REG: three brass chords climbing C, D, E (the victory cadence of E minor), the last one
// held under a bell arpeggio. The JAC music in E minor follows it.
Signal regJingle()
{
    const Grid sixteenth{2205};
    Signal mix(toSamples(1.5));
    const Part brass{0.26};
    playNotes(mix, patches::brass(), "^G5:3. ^A5:3. ^B5:8~", sixteenth, brass);
    playNotes(mix, patches::brass(), "^E5:3. ^F#5:3. ^G#5:8~", sixteenth, brass);
    playNotes(mix, patches::brass(), "^C5:3. ^D5:3. ^E5:8~", sixteenth, brass);
    playNotes(mix, patches::brass(), "^G4:3. ^A4:3. ^B4:8~", sixteenth, brass);
    playNotes(mix, patches::bass(), "^C3:3. ^D3:3. ^E2:8~", sixteenth, {0.5});
    playNotes(mix, patches::bell(), "r:6 E6:1 G#6 B6 E7:5", sixteenth, {0.22});
    playDrum(mix, kick, "X..X..X", sixteenth, 0.8, 51, false);
    playDrum(mix, snare, "x..x..", sixteenth, 0.35, 52, false);
    playDrum(mix, highTom, "....x", sixteenth, 0.4, 53, false);
    playDrum(mix, crash, "......X", sixteenth, 0.4, 54, false);
    addRoom(mix, 0.5, 0.2, false);
    finishJingle(mix, 0.35);
    return mix;
}

// ---------------------------------------------------------------------------------------
// Single bonus: a bright calypso in C with steel drum, off-beat chords and claps.
Signal singleMusic()
{
    const Grid sixteenth{2205};  // 150 beats a minute
    constexpr int kSteps = 4 * 16;
    const std::string tune =
        "| ^E5:2 G5 C6 G5 ^E5 G5 A5 G5 | ^A5:2 C6 E6 C6 ^A5 G5 E5:4 "
        "| ^F5:2 A5 C6 A5 ^F5 A5 C6 D6 | ^D6:4 B5:2 G5 ^F5 G5 B5 D5 ";
    const Chords chords = {
        {"C3", "G2", "E4+G4+C5"}, {"A2", "E2", "E4+A4+C5"}, {"F2", "C3", "F4+A4+C5"}, {"G2", "D3", "F4+G4+B4"},
    };

    requireBars(tune, 16, 4);

    Signal lead(sixteenth.at(kSteps));
    playNotes(lead, patches::steelDrum(), tune, sixteenth, {0.42});

    Signal mix(lead.size());
    playNotes(mix, patches::bass(), perChord(chords, "{0}:6 {0}:2 {1}:4 {0}:4", 16), sixteenth, {0.5});
    playNotes(mix, patches::strum(), perChord(chords, "r:2 {2}:2 r:2 {2}:2 r:2 {2}:2 r:2 {2}:2", 16), sixteenth,
              {0.1});
    playDrum(mix, kick, "X...x...X...x...", sixteenth, 0.65, 61);
    playDrum(mix, clap, "....X.......X...", sixteenth, 0.3, 62);
    playDrum(mix, closedHat, "..x...x...x...x.", sixteenth, 0.18, 63);
    playDrum(mix, shaker, "oxoooxoooxoooxoo", sixteenth, 0.08, 64);

    addScaled(mix, lead, 1.0);
    addEcho(mix, lead, 3 * sixteenth.stepSamples, 0.3, 0.15, true);
    addRoom(mix, 0.4, 0.1, true);
    finishLoop(mix);
    return mix;
}

// ---------------------------------------------------------------------------------------
// Single bonus start: a quick steel-drum run up to a ringing C major. At 30000 Hz it opens a
// play period and must still finish inside the 0.75 s wait that follows.
Signal singleJingle()
{
    const Grid sixteenth{2205};
    Signal mix(toSamples(0.85));
    playNotes(mix, patches::steelDrum(), "^G5:1 C6 E6 ^G6:5~", sixteenth, {0.4});
    playNotes(mix, patches::bell(), "G5:1 C6 E6 ^C7:5~", sixteenth, {0.18});
    playNotes(mix, patches::brass(), "r:3 C5+E5+G5:5~", sixteenth, {0.14});
    playNotes(mix, patches::pluckBass(), "r:3 ^C3:5~", sixteenth, {0.5});
    playDrum(mix, tambourine, "xxxX", sixteenth, 0.35, 71, false);
    playDrum(mix, kick, "...X", sixteenth, 0.6, 72, false);
    addRoom(mix, 0.4, 0.18, false);
    finishJingle(mix, 0.3);
    return mix;
}

}  // namespace vsound
