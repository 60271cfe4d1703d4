// Writes 16-bit mono PCM WAV files at the synthesiser's rate: RIFF, a 16-byte "fmt "
// chunk, then "data".
#pragma once

#include "dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vsound {

// Rounds to the nearest step; values beyond full scale are clamped (levelling keeps them
// well inside it).
std::vector<int16_t> toPcm16(const Signal& s);

// Returns false if the file cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace vsound
