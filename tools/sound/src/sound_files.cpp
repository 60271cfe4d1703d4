/*
 * Pairs each file name with the function that renders it; the table holds only function pointers,
 * so building it synthesises nothing until a caller invokes make.
 */
#include "sounds.h"

namespace vsound {

const std::vector<SoundFile>& soundFiles()
{
    static const std::vector<SoundFile> kFiles = {
        {"big1.wav", bigFanfare},  {"big2.wav", bigMusic},     {"chance.wav", chanceMusic},
        {"jacgame.wav", jacMusic}, {"reg.wav", regJingle},     {"single.wav", singleMusic},
        {"payout.wav", coinPaid},  {"sin.wav", singleJingle},  {"window.wav", buttonClick},
        {"stop.wav", reelStop},    {"start.wav", leverPull},   {"bet.wav", coinBet},
        {"auto.wav", switchBlip},
    };
    return kFiles;
}

}  // namespace vsound
