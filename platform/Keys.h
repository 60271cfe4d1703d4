#pragma once
// Translation of SDL's keys into virtual-key codes and shift states.

#include <SDL_keycode.h>

#include "platform/Types.h"

namespace velmora {

// 0 for keys the program has no code for.
WORD VirtualKeyFromSdl(SDL_Keycode key);
SDL_Keycode SdlKeyFromVirtualKey(WORD key);
TShiftState ShiftFromSdl(Uint16 modifiers);

}  // namespace velmora
