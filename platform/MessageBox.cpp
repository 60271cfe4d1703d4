#include "platform/MessageBox.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Signals.h"
#include "platform/Text.h"

namespace velmora {

namespace {

constexpr int Margin = 16;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 92;
constexpr int ButtonHeight = 26;
constexpr int TextWrap = 380;
constexpr TColor Face = RGB(236, 236, 236);
constexpr TColor ButtonFace = RGB(250, 250, 250);
constexpr TColor Accent = RGB(40, 96, 200);

struct Button {
  std::string Caption;
  int Answer;
  TRect Box;
};

// Blends a colour into a pixel by a coverage of 0..1.
void Blend(TCanvas* c, int x, int y, TColor color, double coverage) {
  if (coverage <= 0) return;
  const TColor under = c->Pixel(x, y);
  auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * coverage)); };
  c->SetPixel(x, y, RGB(mix(GetRValue(under), GetRValue(color)), mix(GetGValue(under), GetGValue(color)),
                        mix(GetBValue(under), GetBValue(color))));
}

// Paints a shape given by an inside test, smoothed by 4x4 samples per pixel.
template <class Inside>
void FillShape(TCanvas* c, int left, int top, int size, TColor color, Inside inside) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
      Blend(c, left + x, top + y, color, hits / 16.0);
    }
}

class TMessageForm : public TForm {
 public:
  TMessageForm(const MessageBoxRequest& request, const TPoint& textSize, int width, int height)
      : TForm(nullptr, width, height, TBorderStyle::bsSingle), request_(request), textSize_(textSize) {
    SetCaption(request.Caption);
    if ((request.Flags & 0xF) == MB_YESNO) {
      buttons_.push_back({"はい(Y)", IDYES, {}});
      buttons_.push_back({"いいえ(N)", IDNO, {}});
    } else {
      buttons_.push_back({"OK", IDOK, {}});
    }
    const int y = height - Margin - ButtonHeight;
    int x = width - Margin - static_cast<int>(buttons_.size()) * (ButtonWidth + 8) + 8;
    for (auto& b : buttons_) {
      b.Box = Rect(x, y, x + ButtonWidth, y + ButtonHeight);
      x += ButtonWidth + 8;
    }
    Draw();
  }

  bool Answered() const { return answer_ != 0; }
  int Answer() const { return answer_; }
  // What a box that is dismissed without a choice answers.
  int CancelAnswer() const { return buttons_.size() == 2 ? IDNO : IDOK; }

 protected:
  void Paint() override { Draw(); }

  void KeyDown(WORD& key, TShiftState) override {
    if (buttons_.size() == 2 && key == 'Y') answer_ = IDYES;
    if (buttons_.size() == 2 && key == 'N') answer_ = IDNO;
    if (key == VK_RETURN || key == VK_SPACE) answer_ = buttons_[focus_].Answer;
    if (key == VK_ESCAPE) answer_ = CancelAnswer();
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_TAB) {
      focus_ = (focus_ + 1) % buttons_.size();
      Draw();
    }
  }

  void MouseDown(TMouseButton button, TShiftState, int x, int y) override {
    if (button != TMouseButton::mbLeft) return;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
      if (x >= buttons_[i].Box.Left && x < buttons_[i].Box.Right && y >= buttons_[i].Box.Top &&
          y < buttons_[i].Box.Bottom) {
        pressed_ = static_cast<int>(i);
        focus_ = i;
        Draw();
      }
  }

  void MouseUp(TMouseButton, TShiftState, int x, int y) override {
    if (pressed_ < 0) return;
    const TRect& box = buttons_[static_cast<std::size_t>(pressed_)].Box;
    if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom)
      answer_ = buttons_[static_cast<std::size_t>(pressed_)].Answer;
    pressed_ = -1;
    Draw();
  }

 private:
  void Draw() {
    TCanvas* c = Canvas();
    c->Brush.Color = Face;
    c->FillRect(Rect(0, 0, Width(), Height()));
    DrawIcon(c, Margin, Margin);
    TTF_Font* font = UiFont(FontFace::Proportional, 15);
    const int textTop = Margin + std::max(0, (IconSize - textSize_.Y) / 2);
    DrawText(c->Surface(), font, Margin + IconSize + 14, textTop, request_.Text, clBlack, TextWrap);
    for (std::size_t i = 0; i < buttons_.size(); ++i) DrawButton(c, buttons_[i], i == focus_, pressed_ == int(i));
    InvalidateAll();
  }

  void DrawButton(TCanvas* c, const Button& b, bool focused, bool pressed) {
    c->Brush.Color = focused ? Accent : RGB(160, 160, 160);
    c->FillRect(b.Box);
    c->Brush.Color = pressed ? RGB(220, 226, 240) : ButtonFace;
    c->FillRect(Rect(b.Box.Left + (focused ? 2 : 1), b.Box.Top + (focused ? 2 : 1), b.Box.Right - (focused ? 2 : 1),
                     b.Box.Bottom - (focused ? 2 : 1)));
    TTF_Font* font = UiFont(FontFace::Proportional, 14);
    const TPoint size = TextExtent(font, b.Caption);
    DrawText(c->Surface(), font, b.Box.Left + (b.Box.Width() - size.X) / 2, b.Box.Top + (b.Box.Height() - size.Y) / 2,
             b.Caption, clBlack);
  }

  void DrawIcon(TCanvas* c, int left, int top) {
    const int kind = request_.Flags & 0xF0;
    const double r = IconSize / 2.0;
    const char* mark = "";  // a literal: GCC 12 warns falsely (-Wrestrict) of one assigned to a string
    TColor markColor = clWhite;
    if (kind == MB_ICONWARNING) {
      FillShape(c, left, top, IconSize, RGB(245, 190, 20), [&](double x, double y) {
        // A triangle with its apex at the top centre.
        return y > 2 && y < IconSize - 2 && std::abs(x - r) < (y - 2) * 0.58;
      });
      mark = "!";
      markColor = clBlack;
    } else if (kind == MB_ICONQUESTION || kind == MB_ICONERROR) {
      const TColor fill = kind == MB_ICONERROR ? RGB(210, 40, 40) : RGB(40, 96, 200);
      FillShape(c, left, top, IconSize, fill,
                [&](double x, double y) { return (x - r) * (x - r) + (y - r) * (y - r) < (r - 0.5) * (r - 0.5); });
      mark = kind == MB_ICONERROR ? "×" : "?";
    } else {
      return;
    }
    TTF_Font* font = UiFont(FontFace::Proportional, 22, true);
    const TPoint size = TextExtent(font, mark);
    DrawText(c->Surface(), font, left + (IconSize - size.X) / 2,
             top + (IconSize - size.Y) / 2 + (kind == MB_ICONWARNING ? 3 : 0), mark, markColor);
  }

  MessageBoxRequest request_;
  TPoint textSize_;
  std::vector<Button> buttons_;
  std::size_t focus_ = 0;
  int pressed_ = -1;
  int answer_ = 0;
};

}  // namespace

int RunMessageBox(const MessageBoxRequest& request) {
  TTF_Font* font = UiFont(FontFace::Proportional, 15);
  const TPoint textSize = TextExtent(font, request.Text, TextWrap);
  const int buttons = (request.Flags & 0xF) == MB_YESNO ? 2 : 1;
  const int width = std::max(Margin * 2 + IconSize + 14 + textSize.X, Margin * 2 + buttons * (ButtonWidth + 8));
  const int height = Margin * 3 + std::max(IconSize, textSize.Y) + ButtonHeight + 4;
  TMessageForm box(request, textSize, std::max(width, 240), height);
  TForm* previous = Application->ModalForm();
  Application->SetModalForm(&box);
  box.SetFormStyle(TFormStyle::fsStayOnTop);
  box.Show();
  SDL_RaiseWindow(box.Window());
  // A box that was open when the program was asked to end goes away with it; one opened
  // after that (an error in the final save) waits for its answer, unless asked again.
  const bool endingAlready = Application->Terminated();
  const int closeRequests = Application->CloseRequests();
  auto dismissed = [&] {
    return Application->Terminated() && (!endingAlready || Application->CloseRequests() != closeRequests);
  };
  while (!box.Answered() && !dismissed()) Application->WaitUntil(timeGetTime() + 20);
  Application->SetModalForm(previous);
  return box.Answered() ? box.Answer() : box.CancelAnswer();
}

void ShowFatalError(const std::string& title, const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (Application) {
    try {
      AllowSubstituteFonts();
      RequireFonts();
      Application->MessageBox(text, title, MB_OK | MB_ICONERROR);
      return;
    } catch (const std::exception&) {
      // Our box needs a font: the plain box below needs none of the system's.
    }
  }
  // That box takes no close request of ours: an end signal ends the program as it would any other.
  ReleaseEndSignals();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace velmora
