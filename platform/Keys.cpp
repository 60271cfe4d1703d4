/*
 * Maps key codes both ways between SDL and virtual keys, and SDL modifier bits to shift flags.
 * Letters, digits and function keys are computed as offsets within their ranges; other keys are
 * looked up in one table shared by both directions.
 */
#include "platform/Keys.h"

namespace velmora {

namespace {
struct KeyPair {
  SDL_Keycode sdl;
  WORD vk;
};
// Several SDL keys may share one code, and the reverse search takes the first match, so row order
// matters: VK_RETURN gives SDLK_RETURN, not SDLK_KP_ENTER.
constexpr KeyPair Named[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},  {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},      {SDLK_RALT, VK_MENU},     {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},   {SDLK_DOWN, VK_DOWN},
    {SDLK_DELETE, VK_DELETE},  {SDLK_F1, VK_F1},
};
}  // namespace

WORD VirtualKeyFromSdl(SDL_Keycode key) {
  // Letters are their capitals whatever the shift state, digits their characters.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<WORD>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WORD>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WORD>(VK_F1 + (key - SDLK_F1));
  for (const auto& pair : Named)
    if (pair.sdl == key) return pair.vk;
  return 0;
}

SDL_Keycode SdlKeyFromVirtualKey(WORD key) {
  if (key >= 'A' && key <= 'Z') return SDLK_a + (key - 'A');
  if (key >= '0' && key <= '9') return static_cast<SDL_Keycode>(key);
  if (key >= VK_F1 && key < VK_F1 + 12) return SDLK_F1 + (key - VK_F1);
  for (const auto& pair : Named)
    if (pair.vk == key) return pair.sdl;
  return SDLK_UNKNOWN;
}

TShiftState ShiftFromSdl(Uint16 modifiers) {
  TShiftState shift = 0;
  // Each mask covers the left and the right key, so either one sets the flag.
  if (modifiers & KMOD_SHIFT) shift |= ssShift;
  if (modifiers & KMOD_CTRL) shift |= ssCtrl;
  if (modifiers & KMOD_ALT) shift |= ssAlt;
  return shift;
}

}  // namespace velmora
