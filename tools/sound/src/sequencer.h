// A tiny sequencer: melodies and drum parts written as short texts on a grid of steps.
//
// Notes:  "D5:2 F#5 A5:2 | Bb4+D5+F5:6 r:2 ^G5:1."
//   pitch letter A-G (upper case), optional # or b, octave; "+" joins a chord; "r" is a rest;
//   ":N" the length in steps (kept for the following tokens until changed);
//   prefix "^" accent, "_" soft; suffix "." staccato, "~" legato (held to the next note);
//   "|" marks bars for the reader and is skipped.
// Drums:  "X..x..x.|..." one character per step: X accent, x normal, o ghost, '.' or '-' rest.
#pragma once

#include "dsp.h"
#include "instruments.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vsound {

struct Note {
    int step = 0;
    int steps = 1;
    std::vector<double> pitches;  // MIDI note numbers; several for a chord
    double velocity = 0.8;
    double gate = 0.85;  // fraction of the note's length that the key is held
};

std::vector<Note> parseNotes(std::string_view text, int* endStep = nullptr);
int totalSteps(std::string_view text);  // length of a note text in steps, rests included

// Throws unless every "|" of the text falls on a bar line and the text fills exactly the
// given number of bars: catches a miscounted bar before it shifts the rest of a part.
void requireBars(std::string_view text, int stepsPerBar, int bars);

// Moves every pitch by a number of steps along a major scale (for parallel thirds and
// sixths); the tonic is a pitch class 0..11 (0 = C).
std::vector<Note> shiftInScale(std::vector<Note> notes, int tonic, int scaleSteps);

// The time grid of a piece: how many samples one step lasts. Keeping it a whole number
// (by choosing the tempo) makes every loop an exact number of beats and samples.
struct Grid {
    int stepSamples;
    int at(int step) const { return step * stepSamples; }
};

struct Part {
    double gain = 1.0;
    int transpose = 0;
    int startStep = 0;
};

// Renders the notes with one instrument into out. A note is shortened if its release would
// pass the end of out, so loops never carry a note across their seam.
void playNotes(Signal& out, const FmPatch& patch, const std::vector<Note>& notes, Grid grid, const Part& part = {});
void playNotes(Signal& out, const FmPatch& patch, std::string_view text, Grid grid, const Part& part = {});

// Repeats the pattern until out is full (or once, if repeat is false).
void playDrum(Signal& out, DrumHit hit, std::string_view pattern, Grid grid, double gain, uint32_t seed,
              bool repeat = true);

}  // namespace vsound
