// velmora-sound OUTPUT_DIR: writes the machine's thirteen WAV files into OUTPUT_DIR.
#include "sounds.h"
#include "wav_writer.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

// Returns 2 for a wrong argument count and 1 for any failure, with the reason on stderr. Sounds
// are rendered and written one at a time, and the first failure stops the run, so files written
// before it stay in the directory.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-sound OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        std::filesystem::create_directories(dir);
        for (const vsound::SoundFile& file : vsound::soundFiles()) {
            const std::string path = dir + "/" + file.name;
            if (!vsound::writeWav(path, vsound::toPcm16(file.make()))) {
                std::fprintf(stderr, "velmora-sound: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-sound: %s\n", e.what());
        return 1;
    }
    return 0;
}
