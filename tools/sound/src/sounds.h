// The thirteen sounds of the machine, one function each.
#pragma once

#include "dsp.h"

#include <vector>

namespace vsound {

// Music and jingles.
Signal bigFanfare();     // big1.wav
Signal bigMusic();       // big2.wav (loop)
Signal chanceMusic();    // chance.wav (loop)
Signal jacMusic();       // jacgame.wav (loop)
Signal regJingle();      // reg.wav
Signal singleMusic();    // single.wav (loop)
Signal singleJingle();   // sin.wav

// Machine noises.
Signal coinPaid();       // payout.wav
Signal coinBet();        // bet.wav
Signal leverPull();      // start.wav
Signal reelStop();       // stop.wav
Signal buttonClick();    // window.wav
Signal switchBlip();     // auto.wav

struct SoundFile {
    const char* name;
    Signal (*make)();
};

const std::vector<SoundFile>& soundFiles();

}  // namespace vsound
