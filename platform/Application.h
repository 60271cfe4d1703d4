#pragma once
// The application object: the message pump, the idle handler, timers, modal message
// boxes and the exception box. Everything runs on one thread; handlers run inside
// ProcessMessages, re-entrantly, as the program's pauses expect.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeferredCall.h"
#include "platform/GamePads.h"
#include "platform/Types.h"

union SDL_Event;

namespace velmora {

class TForm;
class TTimer;
class TScreen;

// Message box flags and answers, as the program names them.
inline constexpr int MB_OK = 0x0, MB_YESNO = 0x4, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                     MB_ICONWARNING = 0x30;
inline constexpr int IDOK = 1, IDYES = 6, IDNO = 7;

struct MessageBoxRequest {
  std::string Text;
  std::string Caption;
  int Flags = 0;
};

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  std::string Title;
  bool ShowMainForm = true;
  TForm* MainForm = nullptr;

  // Called when the message queue is empty; again at once while it sets done to false.
  std::function<void(TObject* sender, bool& done)> OnIdle;
  // A close request from the window system or an end signal (SIGINT, SIGTERM, SIGHUP,
  // SIGQUIT); without a handler the program ends. The handler runs once, however often asked;
  // when it throws, the error is shown and the program ends all the same, with ExitCode 1.
  std::function<void()> OnCloseRequest;
  // The window that has the player's attention, which the game pads' buttons go to (as the
  // keys they stand for there, TForm::PadKey) while no box is open; none while a popup menu
  // is open, nor when it is hidden.
  std::function<TForm*()> PadForm;
  // Tests answer message boxes here; an empty answer shows the real box.
  std::function<std::optional<int>(const MessageBoxRequest&)> MessageBoxHook;

  // Dispatches every pending event, runs the calls they deferred, fires due timers, presents
  // what changed, returns.
  void ProcessMessages();
  // The message loop with the idle handler, until Terminate.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Asks for the orderly end and runs it through before returning, processing messages
  // meanwhile: for a system that takes the program down once the call returns (Windows at
  // the session's end). Gives up after a few seconds, when the end waits on an animation
  // that runs further down the same stack.
  void EndNow();
  // Asks for the orderly end at once, not at the message loop's next pass: true when it is
  // over, or running further down this stack (the request came while it pumps messages);
  // false while it waits for the game under way.
  bool RequestEnd();
  // Runs the orderly end's work: the close handler's, or what a handler put off until the
  // game allowed it. When it throws, the error is shown and the program ends all the same,
  // with ExitCode 1.
  void CarryOutEnd(const std::function<void()>& work);
  // Close requests so far, the ones after the first included.
  int CloseRequests() const { return closeRequests_; }
  // The program's exit status: 0, or 1 when something it had to do at its end failed.
  int ExitCode = 0;

  // Processes messages as they arrive until the clock reaches the deadline; blocks on
  // the event queue in between instead of spinning.
  void WaitUntil(std::uint32_t deadline);

  // Every window of the program is shown at one integer scale, 1 to MaxScale: its pictures
  // magnified pixel for pixel, its text set at the scaled size. The program's positions and
  // sizes stay in the windows' own 1x coordinates; only the screen's pixels are scaled.
  static constexpr int MaxScale = 4;
  int Scale() const { return scale_; }
  void SetScale(int scale);
  // The largest scale at which a window of this size fits the usable screen, with a margin
  // of desktop around it and room for a frame when one is asked for.
  int LargestScaleFitting(int width, int height, bool withMargin) const;
  // Ctrl+Plus or Ctrl+Minus pressed in a window of the program: +1 or -1. The steps a pass
  // of the message pump finds queued come together, in order, once it has dispatched the
  // rest, so that a run of them changes the windows once; none once the program's end has
  // been asked for. Without a handler the scale changes by each step.
  std::function<void(const std::vector<int>& steps)> OnScaleSteps;

  // Modal box; timers and painting go on while it waits. Returns IDOK, IDYES or IDNO.
  int MessageBox(const std::string& text, const std::string& caption, int flags);
  void ShowException(const std::exception& e);

  // Drops the keyboard events waiting for one form.
  void DropQueuedKeys(TForm* form);

  // Registries for forms and timers (they register themselves).
  static void RegisterForm(TForm* form);
  static void UnregisterForm(TForm* form);
  static void RegisterTimer(TTimer* timer);
  static void UnregisterTimer(TTimer* timer);
  static void RegisterDeferredCall(TDeferredCall* call);
  static void UnregisterDeferredCall(TDeferredCall* call);

  // The modal form takes every input event while it is set.
  TForm* ModalForm() const { return modalForm_; }
  void SetModalForm(TForm* form) { modalForm_ = form; }

 private:
  void Dispatch(const SDL_Event& event);
  void RequestClose();
  // The end's own work failed: the program still ends, with status 1, after telling why.
  void EndAfterFailure(const std::exception& e);
  // A scale key (Ctrl+Plus, Ctrl+Minus): true when the event was one and has been taken.
  bool TakeScaleKey(const SDL_Event& event);
  // The steps of the scale keys taken, handed on (OnScaleSteps) unless a box is open: once a
  // pass of the message pump, for all the keys of the pass.
  void TakeUpScaleSteps();
  // A pad's button to the box that is open, else to the window with the player's attention.
  void GivePadPress(const TPadPress& press);
  void FireDueTimers();
  void RunDeferredCalls();
  void PresentForms();
  // Blocks until an event arrives, the next timer is due or the deadline passes.
  void WaitForMessage(std::optional<std::uint32_t> deadline);
  template <class F>
  void Guarded(F&& f);

  std::unique_ptr<TScreen> screen_;
  std::unique_ptr<TGamePads> pads_;
  bool terminated_ = false;
  int closeRequests_ = 0;
  bool carryingOutEnd_ = false;
  int scale_ = 1;
  std::vector<int> scaleSteps_;
  TDeferredCall scaleStepsTakenUp_;
  TForm* modalForm_ = nullptr;
  std::string toldWhileEnding_;  // the last error shown after the end began
};

extern TApplication* Application;

// The scale of the program's windows (1 without an application).
inline int CurrentScale() { return Application ? Application->Scale() : 1; }

}  // namespace velmora
