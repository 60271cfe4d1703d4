#include "platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Clock.h"
#include "platform/DeferredCall.h"
#include "platform/Display.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/GamePads.h"
#include "platform/MessageBox.h"
#include "platform/PopupMenu.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/Signals.h"
#include "platform/Timer.h"
#include "platform/WindowSystemErrors.h"

namespace velmora {

TApplication* Application = nullptr;

namespace {

std::vector<TForm*>& Forms() {
  static std::vector<TForm*> forms;
  return forms;
}

std::vector<TTimer*>& Timers() {
  static std::vector<TTimer*> timers;
  return timers;
}

std::vector<TDeferredCall*>& DeferredCalls() {
  static std::vector<TDeferredCall*> calls;
  return calls;
}

bool IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

Uint32 EventWindowId(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_TEXTINPUT:
      return e.text.windowID;
    case SDL_TEXTEDITING:
      return e.edit.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    default:
      return 0;
  }
}

TForm* FormOf(Uint32 windowId) {
  for (TForm* f : Forms())
    if (f->WindowId() == windowId) return f;
  return nullptr;
}

bool IsSet(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

// Drivers worth trying unasked: not those that show no window a person could see (they
// serve tests, through SDL_VIDEODRIVER), and Wayland only inside a Wayland session, as its
// library complains aloud anywhere else.
bool WorthTrying(const std::string& driver) {
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") return false;
  return driver != "wayland" || IsSet("WAYLAND_DISPLAY");
}

std::string WhyNoDisplay(const std::string& firstError) {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    return "cannot open a window: there is no display (DISPLAY is not set)";
  const std::string display = IsSet("DISPLAY") ? std::string("DISPLAY=") + SDL_getenv("DISPLAY")
                                               : std::string("WAYLAND_DISPLAY=") + SDL_getenv("WAYLAND_DISPLAY");
  return "cannot open a window on the display " + display + " (" + firstError + ")";
}

// The window system: the one SDL_VIDEODRIVER names, or else the first real one that starts.
void StartVideo() {
  if (IsSet("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("cannot start the video driver ") + SDL_getenv("SDL_VIDEODRIVER") + ": " +
                               SDL_GetError());
    return;
  }
  std::string firstError;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (!WorthTrying(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    if (firstError.empty()) firstError = SDL_GetError();
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  throw std::runtime_error(WhyNoDisplay(firstError));
}

}  // namespace

TApplication::TApplication() {
  // Our windows draw into their own surfaces and present changed rectangles; SDL's default
  // on X11 would route that through an OpenGL texture, which on a machine without a GPU
  // loads a software GL (tens of MB, its own threads) for no gain.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  scaleStepsTakenUp_.OnCall = [this](TObject*) { TakeUpScaleSteps(); };
  // On Windows the windows are scaled by the program's own whole steps, sharp, on the
  // screen's real pixels: the system's blurry stretching of an unaware program stays off.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // The end signals are ours (CatchEndSignals): SDL would catch only SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  try {
    StartVideo();
  } catch (...) {
    SDL_Quit();
    throw;
  }
  SurviveWindowSystemErrors();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  CatchEndSignals();
  Application = this;
  screen_ = std::make_unique<TScreen>();
  pads_ = std::make_unique<TGamePads>();
}

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
  ReleaseEndSignals();
  pads_.reset();
  screen_.reset();
  CloseFonts();
  SDL_Quit();
}

void TApplication::RegisterForm(TForm* form) { Forms().push_back(form); }
void TApplication::UnregisterForm(TForm* form) {
  auto& forms = Forms();
  forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
  if (Application && Application->modalForm_ == form) Application->modalForm_ = nullptr;
  if (Application && Application->MainForm == form) Application->MainForm = nullptr;
}
void TApplication::RegisterDeferredCall(TDeferredCall* call) { DeferredCalls().push_back(call); }
void TApplication::UnregisterDeferredCall(TDeferredCall* call) {
  auto& calls = DeferredCalls();
  calls.erase(std::remove(calls.begin(), calls.end(), call), calls.end());
}
void TApplication::RegisterTimer(TTimer* timer) { Timers().push_back(timer); }
void TApplication::UnregisterTimer(TTimer* timer) {
  auto& timers = Timers();
  timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

template <class F>
void TApplication::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowException(std::runtime_error("Unknown error"));
  }
}

void TApplication::ProcessMessages() {
  while (TakeEndSignal()) RequestClose();
  // Taken straight from the queue: SDL's own poll stops at a marker it leaves behind, which
  // would keep handlers that pump inside other handlers from seeing what arrives meanwhile.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    if (e.type != SDL_POLLSENTINEL) Guarded([&] { Dispatch(e); });
  RunDeferredCalls();
  Guarded([] { CheckDocumentOpeners(); });
  FireDueTimers();
  PresentForms();
}

bool TApplication::TakeScaleKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || (e.key.keysym.mod & KMOD_CTRL) == 0) return false;
  const SDL_Keycode key = e.key.keysym.sym;
  int step = 0;
  // Plus is Shift+= on US keyboards and Shift+; on Japanese ones.
  if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_SEMICOLON || key == SDLK_KP_PLUS) step = 1;
  if (key == SDLK_MINUS || key == SDLK_KP_MINUS) step = -1;
  if (step == 0) return false;
  // A box lays itself out for the scale it opened at; it keeps it until it is answered.
  if (!modalForm_) {
    scaleSteps_.push_back(step);
    scaleStepsTakenUp_.Request();
  }
  return true;
}

void TApplication::TakeUpScaleSteps() {
  if (scaleSteps_.empty()) return;
  if (modalForm_) {
    scaleStepsTakenUp_.Request();  // once the box is answered
    return;
  }
  std::vector<int> steps;
  steps.swap(scaleSteps_);
  // On the way out the windows keep their size.
  if (terminated_ || closeRequests_ > 0) return;
  if (OnScaleSteps) {
    OnScaleSteps(steps);
    return;
  }
  int scale = scale_;
  for (const int step : steps) scale = std::clamp(scale + step, 1, MaxScale);
  SetScale(scale);
}

void TApplication::SetScale(int scale) {
  scale = std::clamp(scale, 1, MaxScale);
  if (scale == scale_) return;
  scale_ = scale;
  if (screen_) screen_->ScaleChanged();
  for (TForm* f : Forms()) f->ScaleChanged();
}

int TApplication::LargestScaleFitting(int width, int height, bool withMargin) const {
  // Room for a window's frame and a little of the desktop around it.
  const int margin = withMargin ? 32 : 0, frame = withMargin ? 40 : 0;
  const TRect usable = UsableArea(PointerOnScreen());
  int fitting = 1;
  for (int s = 2; s <= MaxScale; ++s)
    if (width * s + 2 * margin <= usable.Width() && height * s + frame + 2 * margin <= usable.Height()) fitting = s;
  return fitting;
}

void TApplication::Dispatch(const SDL_Event& e) {
  if (TakeScaleKey(e)) return;
  if (std::optional<TPadPress> press; pads_->Take(e, press)) {
    if (press) GivePadPress(*press);
    return;
  }
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
    TForm* closing = FormOf(e.window.windowID);
    if (closing && closing->ClosesAlone) {
      if (!modalForm_) closing->Close();
      return;
    }
  }
  if (e.type == SDL_QUIT ||
      (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && !modalForm_)) {
    RequestClose();
    return;
  }
  TForm* form = FormOf(EventWindowId(e));
  if (IsInput(e) && modalForm_ && form != modalForm_) return;  // a modal box takes all input
  // Input the window system queued for a window before it was hidden (keys held down, or
  // typed during a stall) is not the player's word to it any more.
  if (IsInput(e) && form && !form->Visible()) return;
  if (form) form->Dispatch(e);
}

void TApplication::GivePadPress(const TPadPress& press) {
  TForm* form = modalForm_;
  // An open popup menu is the mouse's: the pad waits until it is closed.
  if (!form && !TPopupMenu::Active() && PadForm) form = PadForm();
  if (form && form->Visible()) form->PadPress(press);
}

void TApplication::RequestClose() {
  // The orderly end runs once, whatever asks for it and how often.
  if (++closeRequests_ > 1) return;
  if (!OnCloseRequest) {
    Terminate();
    return;
  }
  CarryOutEnd(OnCloseRequest);
}

bool TApplication::RequestEnd() {
  if (carryingOutEnd_) return true;
  RequestClose();
  return terminated_;
}

void TApplication::CarryOutEnd(const std::function<void()>& work) {
  carryingOutEnd_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{carryingOutEnd_};
  try {
    work();
  } catch (const std::exception& e) {
    EndAfterFailure(e);
  } catch (...) {
    EndAfterFailure(std::runtime_error("Unknown error"));
  }
}

void TApplication::EndNow() {
  RequestClose();
  constexpr std::uint32_t PatienceMs = 5000;
  const std::uint32_t deadline = timeGetTime() + PatienceMs;
  while (!terminated_ && static_cast<std::int32_t>(deadline - timeGetTime()) > 0) WaitUntil(timeGetTime() + 10);
}

void TApplication::EndAfterFailure(const std::exception& e) {
  // The end was asked for and must come, even when its work (the save) failed: the failure
  // is told, and the box goes at its answer or at the next end signal.
  ExitCode = 1;
  Terminate();
  ShowException(e);
}

void TApplication::FireDueTimers() {
  // Earliest due first; each timer at most once per pass, never its missed ticks.
  std::vector<TTimer*> fired;
  for (;;) {
    const std::uint32_t now = timeGetTime();
    TTimer* next = nullptr;
    for (TTimer* t : Timers()) {
      if (!t->IsDue(now) || std::find(fired.begin(), fired.end(), t) != fired.end()) continue;
      if (!next || static_cast<std::int32_t>(t->DueTime() - next->DueTime()) < 0) next = t;
    }
    if (!next) return;
    fired.push_back(next);
    Guarded([&] { next->Fire(now); });
  }
}

void TApplication::RunDeferredCalls() {
  // Each at most once a pass. A call may make or remove others, or pump messages itself: the
  // list is looked up afresh for each one.
  std::vector<TDeferredCall*> ran;
  for (;;) {
    const auto& calls = DeferredCalls();
    const auto next = std::find_if(calls.begin(), calls.end(), [&](TDeferredCall* c) {
      return c->Requested() && !c->Running() && std::find(ran.begin(), ran.end(), c) == ran.end();
    });
    if (next == calls.end()) return;
    TDeferredCall* call = *next;
    ran.push_back(call);
    Guarded([call] { call->RunIfRequested(); });
  }
}

void TApplication::PresentForms() {
  for (TForm* f : Forms()) f->Present();
}

void TApplication::WaitForMessage(std::optional<std::uint32_t> deadline) {
  const std::uint32_t now = timeGetTime();
  std::uint32_t timeout = 1000;
  if (deadline) timeout = static_cast<std::int32_t>(*deadline - now) > 0 ? *deadline - now : 0;
  for (TTimer* t : Timers()) {
    if (!t->Enabled() || t->Running() || t->Interval() == 0) continue;
    const auto untilDue = static_cast<std::int32_t>(t->DueTime() - now);
    timeout = std::min(timeout, untilDue > 0 ? static_cast<std::uint32_t>(untilDue) : 0u);
  }
  if (timeout > 0) CurrentClock().WaitForEvent(timeout);
}

void TApplication::WaitUntil(std::uint32_t deadline) {
  for (;;) {
    ProcessMessages();
    if (static_cast<std::int32_t>(timeGetTime() - deadline) >= 0) return;
    WaitForMessage(deadline);
  }
}

void TApplication::Run() {
  if (MainForm && ShowMainForm) MainForm->Show();
  while (!terminated_) {
    ProcessMessages();
    if (terminated_) break;
    bool done = true;
    if (OnIdle) Guarded([&] { OnIdle(this, done); });
    if (terminated_) break;
    if (done) WaitForMessage(std::nullopt);
  }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
  const MessageBoxRequest request{text, caption, flags};
  if (MessageBoxHook)
    if (auto answer = MessageBoxHook(request)) return *answer;
  return RunMessageBox(request);
}

void TApplication::ShowException(const std::exception& e) {
  // On the way out the same failure may be met twice (a save that failed at the end of the
  // period fails again at the program's end): the player is told once.
  if (terminated_) {
    if (toldWhileEnding_ == e.what()) return;
    toldWhileEnding_ = e.what();
  }
  MessageBox(e.what(), Title, MB_OK | MB_ICONERROR);
}

void TApplication::DropQueuedKeys(TForm* form) {
  std::vector<SDL_Event> kept;
  SDL_Event e;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT ||
                     e.type == SDL_TEXTEDITING;
    if (key && form && EventWindowId(e) == form->WindowId()) continue;
    kept.push_back(e);
  }
  for (auto& k : kept) SDL_PushEvent(&k);
}

}  // namespace velmora
