// Before windows.h, whose macros (RGB, MessageBox) would rewrite the platform's names.
#include "platform/Application.h"
#include "platform/SessionEnd.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace velmora {

namespace {

constexpr const wchar_t* EarlierProcedure = L"VelmoraEarlierWindowProcedure";

// Windows asks every program whether the session may end (WM_QUERYENDSESSION), then says
// it ends (WM_ENDSESSION) and takes the program down once that message is answered: the
// orderly end must be over by then. It begins at the question. When it waits for the game
// under way (a bet, a payout, a fanfare: further down this very stack, so no wait here could
// see it done), the answer is no, with a reason the system shows the user, and the program
// ends by itself, its records saved, once the game is done. SDL hands neither message on.
LRESULT CALLBACK WatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto earlier = reinterpret_cast<WNDPROC>(::GetPropW(window, EarlierProcedure));
  if (message == WM_QUERYENDSESSION) {
    if (!Application || Application->RequestEnd()) return TRUE;
    ::ShutdownBlockReasonCreate(window, L"遊技中のゲームを終えて記録を保存します");
    return FALSE;
  }
  if (message == WM_ENDSESSION) {
    if (wParam && Application) Application->EndNow();
    return 0;
  }
  return ::CallWindowProcW(earlier, window, message, wParam, lParam);
}

}  // namespace

void WatchSessionEnd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  const HWND handle = info.info.win.window;
  const auto earlier = ::SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchingProcedure));
  ::SetPropW(handle, EarlierProcedure, reinterpret_cast<HANDLE>(earlier));
}

}  // namespace velmora
