/*
 * Rounds a signal to 16-bit samples, then builds the whole WAV image in memory and writes it in
 * one go. The put helpers only append, so their call order in writeWav is the file layout.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace vsound {

namespace {

// Low byte first, as RIFF requires whatever the host's byte order: 0x1234 becomes 34 12.
void put16(std::vector<char>& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::vector<char>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<int16_t> toPcm16(const Signal& s)
{
    std::vector<int16_t> pcm;
    pcm.reserve(s.size());
    for (double x : s) {
        const long v = std::lround(x * 32767.0);
        // Clamping must precede the narrowing cast: 1.5 scales to 49151, which is cut to 32767
        // instead of wrapping negative.
        pcm.push_back(static_cast<int16_t>(std::clamp(v, -32768L, 32767L)));
    }
    return pcm;
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples)
{
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBits = 16;
    constexpr uint32_t kBlockAlign = kChannels * kBits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * kBlockAlign;

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The 44 header bytes less the 8 of the tag and this size field.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, kChannels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * kBlockAlign);
    put16(out, kBlockAlign);
    put16(out, kBits);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t v : samples) {
        put16(out, static_cast<uint16_t>(v));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace vsound
