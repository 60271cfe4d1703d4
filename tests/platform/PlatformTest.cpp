/*
 * Tests the platform layer from the message loop up: timers, input dispatch, deferred calls,
 * drawing, message boxes, embedded icons and the ways a program ends. The tests use the app and
 * clock of HeadlessTest: they push events or advance the clock, let the application pump, and
 * compare what the handlers logged. Pumping happens in ProcessMessages, WaitUntil and Run, and
 * also inside a real message box, which blocks its caller while timers go on firing. Time is
 * simulated, so the expected times are exact. Clearing MessageBoxHook brings up the real box;
 * setting it answers the request in code.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DeferredCall.h"
#include "platform/Form.h"
#include "platform/ImageList.h"
#include "platform/Resources.h"
#include "platform/Timer.h"
#include "platform/WindowIdentity.h"
#include "support/Support.h"

namespace velmora {
namespace {

class PlatformTest : public test::HeadlessTest {};

TEST_F(PlatformTest, TimersFireInDueOrderWithoutCatchingUp) {
  std::vector<std::string> log;
  // The third timer is created disabled. Its interval is the shortest, so if it ran at all its
  // "off" would show in the log.
  TTimer fast(nullptr, 23), slow(nullptr, 100), off(nullptr, 10, false);
  // The test clock starts at 1000, so subtracting that logs the time since the test began.
  fast.OnTimer = [&](TObject*) { log.push_back("fast@" + std::to_string(timeGetTime() - 1000)); };
  slow.OnTimer = [&](TObject*) { log.push_back("slow@" + std::to_string(timeGetTime() - 1000)); };
  off.OnTimer = [&](TObject*) { log.push_back("off"); };

  // Both are overdue after a long stall: each fires once, the earlier due first.
  clock->Advance(250);
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"fast@250", "slow@250"}));

  // The next tick counts from the moment it fired; the missed ones are dropped.
  log.clear();
  // fast last fired at 250, so it is due at 273 and 296, and then at 319, which lies past the
  // deadline of 300. slow is not due again before 350.
  app->WaitUntil(timeGetTime() + 50);
  EXPECT_EQ(log, (std::vector<std::string>{"fast@273", "fast@296"}));
}

TEST_F(PlatformTest, TimerIsNotReenteredWhileItsHandlerPumps) {
  TTimer timer(nullptr, 10);
  int depth = 0, maxDepth = 0, calls = 0;
  // The handler spends 50 ms pumping while its own 10 ms interval runs out again and again. depth
  // would reach 2 if one of those pumps called it a second time.
  timer.OnTimer = [&](TObject*) {
    ++calls;
    maxDepth = std::max(maxDepth, ++depth);
    for (int i = 0; i < 5; ++i) {  // a pause inside the handler, as the machine's animations do
      app->ProcessMessages();
      Sleep(10);
    }
    --depth;
  };
  clock->Advance(10);
  app->ProcessMessages();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(maxDepth, 1);
  // One more interval gives exactly one more call: the ticks that passed inside the handler were
  // not saved up.
  clock->Advance(10);
  app->ProcessMessages();
  EXPECT_EQ(calls, 2);
}

TEST_F(PlatformTest, HandlerThatPumpsSeesLaterEventsAndTimers) {
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  form.Show();  // only a shown window takes input
  TTimer timer(nullptr, 5);
  std::vector<std::string> log;
  timer.OnTimer = [&](TObject*) { log.push_back("timer"); };
  // Unlike a timer's handler, this one may be entered again: the B pushed here is handled inside
  // the handling of A. The three pumps come at 0, 3 and 6 ms, so B arrives in the first and the 5
  // ms timer fires in the third, both before "A done".
  form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    log.push_back(std::string("down ") + char(key));
    if (key == 'A') {
      test::PushKeyDown(form.WindowId(), 'B');
      for (int i = 0; i < 3; ++i) {
        app->ProcessMessages();
        Sleep(3);
      }
      log.push_back("A done");
    }
  };
  test::PushKeyDown(form.WindowId(), 'A');
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"down A", "down B", "timer", "A done"}));
}

TEST_F(PlatformTest, WaitUntilReturnsAtTheDeadlineAndDispatchesOnTheWay) {
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  form.Show();  // only a shown window takes input
  int keys = 0;
  form.OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keys; };
  test::PushKeyDown(form.WindowId(), 'N');
  // The key is already queued at this point, so it has to be dispatched during the wait, and the
  // wait must still end on the deadline itself, neither early nor late.
  const auto start = timeGetTime();
  app->WaitUntil(start + 15);
  EXPECT_EQ(timeGetTime() - start, 15u);
  EXPECT_EQ(keys, 1);
}

TEST_F(PlatformTest, KeysArriveAsVirtualKeysWithShiftAndRepeat) {
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  form.Show();  // only a shown window takes input
  std::vector<std::pair<WORD, TShiftState>> downs;
  std::vector<WORD> ups;
  form.OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) { downs.push_back({key, shift}); };
  form.OnKeyUp = [&](TObject*, WORD& key, TShiftState) { ups.push_back(key); };
  test::PushKeyDown(form.WindowId(), 'B', /*shift=*/true);
  test::PushKeyDown(form.WindowId(), VK_SPACE);
  // A repeat from a held key arrives as one more OnKeyDown, which is why five downs are expected
  // from three different keys.
  test::PushKeyDown(form.WindowId(), VK_SPACE, false, /*repeat=*/true);
  test::PushKeyDown(form.WindowId(), VK_SPACE, false, /*repeat=*/true);
  test::PushKeyDown(form.WindowId(), VK_F1);
  test::PushKeyUp(form.WindowId(), 'V');
  app->ProcessMessages();
  ASSERT_EQ(downs.size(), 5u);
  EXPECT_EQ(downs[0].first, 'B');
  EXPECT_TRUE(downs[0].second & ssShift);
  EXPECT_EQ(downs[1].first, VK_SPACE);
  EXPECT_EQ(downs[2].first, VK_SPACE);
  EXPECT_EQ(downs[3].first, VK_SPACE);
  // 112 is VK_F1, and 86 in the next check is 'V'. Plain numbers pin the codes that the handlers
  // compare against.
  EXPECT_EQ(downs[4].first, 112);
  EXPECT_EQ(ups, (std::vector<WORD>{86}));
}

TEST_F(PlatformTest, AHiddenFormReceivesNoInput) {
  // Events the window system queued for a window before it was hidden (keys held or typed
  // during a stall) must not act on it afterwards.
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  int received = 0;
  form.OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++received; };
  form.OnKeyUp = [&](TObject*, WORD&, TShiftState) { ++received; };
  form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++received; };
  form.OnMouseMove = [&](TObject*, TShiftState, int, int) { ++received; };
  form.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++received; };
  // One event for each of the five handlers, so a full delivery adds exactly 5 to received.
  auto pushAll = [&] {
    test::PushKeyDown(form.WindowId(), VK_DOWN);
    test::PushKeyUp(form.WindowId(), VK_DOWN);
    test::PushMouseDown(form.WindowId(), 10, 10);
    test::PushMouseMove(form.WindowId(), 12, 12, true);
    test::PushMouseUp(form.WindowId(), 12, 12);
  };
  form.Show();
  pushAll();
  app->ProcessMessages();
  EXPECT_EQ(received, 5) << "a shown form takes them all";
  // These are queued while the form is still shown and pumped after it is hidden. What counts is
  // the form's state at dispatch, not at the time of the push.
  pushAll();
  form.Hide();
  app->ProcessMessages();
  EXPECT_EQ(received, 5) << "nothing reached the hidden form";
}

TEST_F(PlatformTest, ADeferredCallRunsOnceAfterTheEventsThatAskedForIt) {
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  form.Show();
  TDeferredCall call;
  std::vector<std::string> log;
  form.OnKeyDown = [&](TObject*, WORD&, TShiftState) {
    log.push_back("key");
    // Three keys make three requests before the pass gets to the call, and they merge into a
    // single run.
    call.Request();
  };
  call.OnCall = [&](TObject*) {
    log.push_back("call");
    call.Request();  // asked again while it runs: in the next pass, not this one
  };
  for (int i = 0; i < 3; ++i) test::PushKeyDown(form.WindowId(), 'D');
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"key", "key", "key", "call"}));
  // This pass runs the request made from inside the first call, which takes the log from 4 entries
  // to 5. That run asks again, so a request is still pending afterwards.
  app->ProcessMessages();
  EXPECT_EQ(log.size(), 5u);
  // The pending request now meets an empty handler and must pass without effect.
  call.OnCall = nullptr;
  {
    // Destroyed with its request still pending: the destructor has to withdraw it, or the next
    // pass would reach a dead object.
    TDeferredCall gone;
    gone.OnCall = [&](TObject*) { log.push_back("gone"); };
    gone.Request();
  }
  app->ProcessMessages();
  EXPECT_EQ(log.size(), 5u) << "a call that went before the pass ran";
}

TEST_F(PlatformTest, MouseEventsArriveInClientCoordinates) {
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  form.Show();  // only a shown window takes input
  std::vector<std::string> log;
  form.OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
    log.push_back("down " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  form.OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
    log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  form.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  // No button is named here, so the default one is sent, which the log shows as 0. The release
  // below uses the right button and reaches the same OnMouseUp.
  test::PushMouseDown(form.WindowId(), 13, 282);
  test::PushMouseMove(form.WindowId(), 20, 290, true);
  test::PushMouseUp(form.WindowId(), 21, 291, TMouseButton::mbRight);
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"down 0 13,282", "move 20,290", "up 21,291"}));
}

TEST_F(PlatformTest, ImageListDrawsEveryPixelButTheExactMaskColour) {
  TBitmap picture(4, 2);
  TCanvas* p = picture.Canvas();
  // One step away from white in a single channel. A mask that compared colours loosely would drop
  // this pixel, and also the last one of the second row.
  const TColor nearWhite = RGB(254, 255, 255);
  p->SetPixel(0, 0, clWhite);
  p->SetPixel(1, 0, nearWhite);
  p->SetPixel(2, 0, clRed);
  p->SetPixel(3, 0, clWhite);
  p->SetPixel(0, 1, clBlue);
  p->SetPixel(1, 1, clWhite);
  p->SetPixel(2, 1, clBlack);
  p->SetPixel(3, 1, RGB(255, 255, 254));

  TBitmap target(6, 4);
  // Navy does not occur in the picture, so a navy pixel after the drawing means that the list left
  // it alone.
  target.Canvas()->Brush.Color = clNavy;
  target.Canvas()->FillRect(Rect(0, 0, 6, 4));
  TImageList list;
  list.Width = 4;
  list.Height = 2;
  list.AddMasked(picture, clWhite);
  // Drawn at (1, 1), the 4x2 image covers columns 1 to 4 and rows 1 to 2 of the 6x4 target. The
  // two corners checked at the end lie just outside it.
  list.Draw(target.Canvas(), 1, 1, 0);

  const TColor expected[2][4] = {{clNavy, nearWhite, clRed, clNavy}, {clBlue, clNavy, clBlack, RGB(255, 255, 254)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.Canvas()->Pixel(1 + x, 1 + y), expected[y][x]) << x << "," << y;
  EXPECT_EQ(target.Canvas()->Pixel(0, 0), clNavy);  // nothing outside the image
  EXPECT_EQ(target.Canvas()->Pixel(5, 3), clNavy);
}

TEST_F(PlatformTest, CanvasCopiesPicturesRectanglesAndScrollsWithinItself) {
  TBitmap strip(2, 6);
  // Each row carries its own number times ten in red, so a copied pixel tells which row it came
  // from.
  for (int y = 0; y < 6; ++y) strip.Canvas()->SetPixel(0, y, RGB(y * 10, 0, 0));
  TBitmap panel(2, 6);
  // The target rectangle comes first, then the source. Right and bottom edges are exclusive, so
  // rows 3 to 5 land on rows 0 to 2 and bring the reds 30 to 50.
  panel.Canvas()->CopyRect(Rect(0, 0, 2, 3), *strip.Canvas(), Rect(0, 3, 2, 6));
  EXPECT_EQ(panel.Canvas()->Pixel(0, 0), RGB(30, 0, 0));
  EXPECT_EQ(panel.Canvas()->Pixel(0, 2), RGB(50, 0, 0));
  // Scrolling up by two rows inside one picture keeps the overlapping rows intact.
  strip.Canvas()->CopyRect(Rect(0, 0, 2, 4), *strip.Canvas(), Rect(0, 2, 2, 6));
  // Row 0 now holds what was row 2 (red 20) and row 3 what was row 5 (red 50). Rows 2 and 3 are
  // both read and written by the copy, so a wrong copying order would show there.
  for (int y = 0; y < 4; ++y) EXPECT_EQ(strip.Canvas()->Pixel(0, y), RGB((y + 2) * 10, 0, 0)) << y;

  TBitmap target(5, 5);
  target.Canvas()->Draw(3, 0, panel);
  // Row 1 of the panel came from row 4 of the strip, hence 40.
  EXPECT_EQ(target.Canvas()->Pixel(3, 1), RGB(40, 0, 0));
}

TEST_F(PlatformTest, PenLinesLeaveOutTheirLastPoint) {
  TBitmap b(10, 10);
  TCanvas* c = b.Canvas();
  c->Pen.Color = clFuchsia;
  c->MoveTo(1, 1);
  // Paints x from 1 to 4 and leaves 5 black, the colour of a new bitmap. The pen position still
  // moves to (5, 1), so the next line begins by painting that pixel.
  c->LineTo(5, 1);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(c->Pixel(x, 1), clFuchsia) << x;
  EXPECT_EQ(c->Pixel(5, 1), clBlack);
  c->LineTo(5, 5);  // continues from the last point
  EXPECT_EQ(c->Pixel(5, 1), clFuchsia);
  EXPECT_EQ(c->Pixel(5, 4), clFuchsia);
  EXPECT_EQ(c->Pixel(5, 5), clBlack);
}

TEST_F(PlatformTest, MessageBoxAnsweredThroughTheHook) {
  std::vector<MessageBoxRequest> asked;
  // A value returned from the hook becomes the result of MessageBox, and no box opens. The request
  // carries the caption and flags just as the caller gave them.
  app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
    asked.push_back(r);
    return IDYES;
  };
  EXPECT_EQ(app->MessageBox("メニューへ戻ります。よろしいですか？", "確認", MB_YESNO | MB_ICONQUESTION), IDYES);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Caption, "確認");
  EXPECT_EQ(asked[0].Flags, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(PlatformTest, RealMessageBoxTakesKeyboardAnswersAndKeepsTimersRunning) {
  app->MessageBoxHook = nullptr;
  TTimer timer(nullptr, 100);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    if (ticks == 3) {
      // The box is the only window taking input now; answer it with N.
      test::PushKeyDown(app->ModalForm()->WindowId(), 'N');
    }
  };
  EXPECT_EQ(app->MessageBox("登録を削除しますか？", "確認", MB_YESNO | MB_ICONQUESTION), IDNO);
  // MessageBox blocks for three ticks and returns before a fourth, so the timer ran during the
  // wait and the key closed the box promptly.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(app->ModalForm(), nullptr);

  // The old handler would push N, which is no answer to a box with only an OK button. The new one
  // presses Return on every tick until the box is gone.
  timer.OnTimer = [&](TObject*) { test::PushKeyDown(app->ModalForm()->WindowId(), VK_RETURN); };
  EXPECT_EQ(app->MessageBox("｢ゲームオーバー!!｣\n\nメニューへ戻ります。", "ゲームオーバー", MB_OK | MB_ICONWARNING), IDOK);
}

TEST_F(PlatformTest, EveryWindowIconSizeIsEmbeddedWithItsTransparency) {
  for (const int size : WindowIconSizes) {
    const EmbeddedResource* icon = FindEmbeddedResource("Icon" + std::to_string(size));
    ASSERT_NE(icon, nullptr) << size;
    // The final 1 makes SDL close the stream once it has read it. The embedded bytes stay where
    // they are, since the stream only points at them.
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon->Data, static_cast<int>(icon->Size)), 1);
    ASSERT_NE(loaded, nullptr) << size;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, size);
    EXPECT_EQ(argb->h, size);
    // The corners are clear, the middle is drawn: the picture keeps its alpha.
    const auto alpha = [argb](int x, int y) {
      // pitch is the length of a row in bytes, so the row offset is added to a byte pointer before
      // the cast to 32-bit pixels. In ARGB8888 the alpha is the top byte, hence the shift by 24.
      return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x] >> 24;
    };
    EXPECT_EQ(alpha(0, 0), 0u) << size;
    EXPECT_EQ(alpha(size / 2, size / 2), 255u) << size;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
  }
}

TEST_F(PlatformTest, ExceptionsInHandlersReachTheErrorBoxAndTheProgramGoesOn) {
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  form.Show();  // only a shown window takes input
  std::vector<MessageBoxRequest> shown;
  app->Title = "ぱちすろ \"ベルモラ\"";
  app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
    shown.push_back(r);
    return IDOK;
  };
  int keys = 0;
  form.OnKeyDown = [&](TObject*, WORD&, TShiftState) {
    // Only the first key throws. The second is already queued, and its arrival shows that the loop
    // survived the exception.
    if (++keys == 1) throw std::runtime_error("/tmp/x/Velmora.ini に書き込めません");
  };
  test::PushKeyDown(form.WindowId(), 'A');
  test::PushKeyDown(form.WindowId(), 'A');
  app->ProcessMessages();
  EXPECT_EQ(keys, 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "/tmp/x/Velmora.ini に書き込めません");
  // The mask keeps the icon bits and drops the button bits, so the check does not depend on which
  // buttons the error box has.
  EXPECT_EQ(shown[0].Flags & 0xF0, MB_ICONERROR);
}

TEST_F(PlatformTest, ModalBoxKeepsInputFromOtherWindows) {
  TForm form(nullptr, 100, 100, TBorderStyle::bsNone);
  int keys = 0;
  form.OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keys; };
  app->MessageBoxHook = nullptr;
  TTimer timer(nullptr, 50);
  timer.OnTimer = [&](TObject*) {
    test::PushKeyDown(form.WindowId(), VK_SPACE);  // meant for the machine, not the box
    test::PushKeyDown(app->ModalForm()->WindowId(), 'Y');
  };
  EXPECT_EQ(app->MessageBox("ゲームを終了しますか？", "確認", MB_YESNO | MB_ICONQUESTION), IDYES);
  app->ProcessMessages();
  EXPECT_EQ(keys, 0);
}

TEST_F(PlatformTest, IdleHandlerRunsAgainWhileNotDone) {
  int frames = 0;
  app->OnIdle = [&](TObject*, bool& done) {
    if (++frames == 5) app->Terminate();
    // Leaving done false asks for another idle call without waiting for a message. Terminate in
    // the fifth call must stop Run before a sixth.
    done = false;
  };
  app->Run();
  EXPECT_EQ(frames, 5);
}

// Every way the program is asked to end: the window system's quit and the four end signals.
struct EndRequest {
  const char* name;
  int signal;  // 0: the window system's quit
  void Send() const {
    if (signal) {
      // raise returns only after the signal's handler has run, so the request is already noted
      // when Send returns. The quit event, by contrast, is only queued.
      std::raise(signal);
      return;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
};
constexpr EndRequest EndRequests[] = {
    {"quit", 0}, {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};

TEST_F(PlatformTest, CloseRequestsAndEveryEndSignalRunTheOrderlyEndOnce) {
  for (const EndRequest& c : EndRequests) {
    // Emptied first, because make_unique builds the new application before the assignment would
    // destroy the old one, and two would exist at once.
    app.reset();  // a fresh application for each case
    app = std::make_unique<TApplication>();
    int requests = 0;
    app->OnCloseRequest = [&] { ++requests; };
    c.Send();
    c.Send();
    app->ProcessMessages();
    // Both requests are made before the pump. They are counted separately, but OnCloseRequest runs
    // only for the first.
    EXPECT_EQ(requests, 1) << c.name;
    EXPECT_EQ(app->CloseRequests(), 2) << c.name;
  }
}

TEST_F(PlatformTest, AnEndAskedForAtOnceSaysWhetherItIsOverOrWaits) {
  // The session's end asks each window in turn, and the first question's end may pump
  // messages: a question met there is answered yes, since the end below it goes on to finish.
  struct Case {
    const char* name;
    bool putOff;           // the end waits for the game under way
    bool askedAgainInside;  // another window is asked while the end's work pumps messages
    bool answer;
  };
  constexpr Case Cases[] = {{"at rest", false, false, true},
                            {"at rest, asked again meanwhile", false, true, true},
                            {"put off for the game", true, false, false}};
  for (const Case& c : Cases) {
    app.reset();
    app = std::make_unique<TApplication>();
    // Stays empty if the inner question is never asked, which keeps that apart from an answer of
    // false.
    std::optional<bool> answeredInside;
    app->OnCloseRequest = [&] {
      // The inner RequestEnd must answer without calling this handler again, or the two would call
      // each other without end.
      if (c.askedAgainInside) answeredInside = app->RequestEnd();
      if (!c.putOff) app->Terminate();
    };
    // The answer is true once the handler has terminated the program and false if it returned
    // without doing so. Asking a second time must not change it.
    EXPECT_EQ(app->RequestEnd(), c.answer) << c.name;
    EXPECT_EQ(app->RequestEnd(), c.answer) << c.name << ": asked again after";
    if (c.askedAgainInside) {
      EXPECT_EQ(answeredInside, std::optional<bool>(true)) << c.name;
    }
    // The end put off is carried out once the game allows it, and its failure ends the program.
    if (c.putOff) {
      app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDOK; };
      // The work throws, yet the program must end: the failure goes to the box answered by the
      // hook, ExitCode becomes 1, and RequestEnd now answers true where it said false before.
      app->CarryOutEnd([] { throw std::runtime_error("/tmp/x/Velmora.ini に書き込めません"); });
      EXPECT_TRUE(app->Terminated()) << c.name;
      EXPECT_EQ(app->ExitCode, 1) << c.name;
      EXPECT_TRUE(app->RequestEnd()) << c.name;
    }
  }
}

TEST_F(PlatformTest, AnOrderlyEndWhoseWorkFailsIsToldAndEndsTheProgramWithAFailure) {
  for (const EndRequest& c : EndRequests) {
    app.reset();
    app = std::make_unique<TApplication>();
    std::vector<std::string> shown;
    app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
      shown.push_back(r.Text);
      return IDOK;
    };
    app->OnCloseRequest = [] { throw std::runtime_error("/tmp/x/Velmora.ini に書き込めません"); };
    c.Send();
    app->ProcessMessages();
    EXPECT_EQ(shown, std::vector<std::string>{"/tmp/x/Velmora.ini に書き込めません"}) << c.name;
    EXPECT_TRUE(app->Terminated()) << c.name << ": the program still ends";
    EXPECT_EQ(app->ExitCode, 1) << c.name;
    // The same failure met again on the way out is not told twice; another one is.
    app->ShowException(std::runtime_error("/tmp/x/Velmora.ini に書き込めません"));
    app->ShowException(std::runtime_error("/tmp/y/Velmora.ini に書き込めません"));
    // One text from the failed end, none for its repeat and one for the other path make two.
    EXPECT_EQ(shown.size(), 2u) << c.name;
  }
}

TEST_F(PlatformTest, AnEndSignalWhileTheFailedEndsBoxIsOpenClosesIt) {
  app->MessageBoxHook = nullptr;
  app->OnCloseRequest = [] { throw std::runtime_error("/tmp/x/Velmora.ini に書き込めません"); };
  TTimer timer(nullptr, 50);
  int ticks = 0;
  // The first signal's handler throws, and the error box then waits inside ProcessMessages. The
  // timer goes on firing there and raises the second signal on its third tick, with no key ever
  // pressed.
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 3) std::raise(SIGTERM);
  };
  std::raise(SIGINT);
  app->ProcessMessages();  // the box opens in here and waits
  EXPECT_EQ(ticks, 3) << "the box went at the next signal";
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(app->ExitCode, 1);
}

TEST_F(PlatformTest, ABoxOpenWhenTheEndIsAskedForGoesButOneOpenedAfterWaitsForItsAnswer) {
  app->MessageBoxHook = nullptr;
  app->OnCloseRequest = [&] { app->Terminate(); };
  TTimer timer(nullptr, 50);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 2) std::raise(SIGTERM);
  };
  // Nobody answers this box: the signal on the second tick closes it, and a Yes/No box closed that
  // way reports IDNO. A caller therefore never takes the end of the program for a Yes.
  EXPECT_EQ(app->MessageBox("ゲームを終了しますか？", "確認", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(app->Terminated());

  // The program is ending: an error box now stays until it is answered...
  ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 5) test::PushKeyDown(app->ModalForm()->WindowId(), VK_RETURN);
  };
  // The request that ended the program was dealt with before this box opened, so it must not close
  // it. The box stays through four ticks and goes with the Return of the fifth.
  EXPECT_EQ(app->MessageBox("/tmp/x/Velmora.ini に書き込めません", "ぱちすろ", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(ticks, 5);
  // ...or until the end is asked for once more.
  ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 3) std::raise(SIGHUP);
  };
  // The result is not checked, since no button was pressed. What matters is that the wait ends on
  // the third tick, when the new signal comes in.
  app->MessageBox("/tmp/x/Velmora.ini に書き込めません", "ぱちすろ", MB_OK | MB_ICONERROR);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace velmora
