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

// The box's drawing, at the window's scale onto its pixels: logical positions times the
// scale, text set at the scaled size.
class ScaledPainter {
 public:
  ScaledPainter(SDL_Surface* target, int scale) : target_(target), scale_(scale) {}
  int Scale() const { return scale_; }

  void Fill(const TRect& r, TColor color) const {
    const SDL_Rect box{r.Left * scale_, r.Top * scale_, r.Width() * scale_, r.Height() * scale_};
    SDL_FillRect(target_, &box, Map(color));
  }
  TTF_Font* Font(int size, bool bold = false) const { return UiFont(FontFace::Proportional, size * scale_, bold); }
  // Text with its top-left at a point given in the target's own pixels.
  void Text(TTF_Font* font, int x, int y, const std::string& text, TColor color, int wrap = 0) const {
    DrawText(target_, font, x, y, text, color, wrap * scale_);
  }
  // Text centred in a logical box.
  void TextCentred(TTF_Font* font, const TRect& box, const std::string& text, TColor color, int lower = 0) const {
    const TPoint size = TextExtent(font, text);
    Text(font, box.Left * scale_ + (box.Width() * scale_ - size.X) / 2,
         box.Top * scale_ + (box.Height() * scale_ - size.Y) / 2 + lower * scale_, text, color);
  }
  // A shape given by an inside test in logical units, smoothed by 4x4 samples per pixel.
  template <class Inside>
  void Shape(int left, int top, int size, TColor color, Inside inside) const {
    const int pixels = size * scale_;
    const double unit = 1.0 / scale_;
    for (int y = 0; y < pixels; ++y)
      for (int x = 0; x < pixels; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) hits += inside((x + (sx + 0.5) / 4.0) * unit, (y + (sy + 0.5) / 4.0) * unit) ? 1 : 0;
        Blend(left * scale_ + x, top * scale_ + y, color, hits / 16.0);
      }
  }

 private:
  Uint32 Map(TColor c) const {
    return SDL_MapRGB(target_->format, static_cast<Uint8>(GetRValue(c)), static_cast<Uint8>(GetGValue(c)),
                      static_cast<Uint8>(GetBValue(c)));
  }
  // Blends a colour into a pixel by a coverage of 0..1.
  void Blend(int x, int y, TColor color, double coverage) const {
    if (coverage <= 0 || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return;
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch) + x;
    Uint8 r, g, b;
    SDL_GetRGB(*pixel, target_->format, &r, &g, &b);
    auto mix = [&](int a, int c) { return static_cast<Uint8>(std::lround(a + (c - a) * coverage)); };
    *pixel = SDL_MapRGB(target_->format, mix(r, GetRValue(color)), mix(g, GetGValue(color)), mix(b, GetBValue(color)));
  }

  SDL_Surface* target_;
  int scale_;
};

// The box's layout, in its own coordinates, for the text as it is set at the scale.
struct Layout {
  TPoint Text;  // the text's size
  int Width, Height;
};

Layout LayOut(const MessageBoxRequest& request, int scale) {
  const TPoint pixels = TextExtent(UiFont(FontFace::Proportional, 15 * scale), request.Text, TextWrap * scale);
  const TPoint text{(pixels.X + scale - 1) / scale, (pixels.Y + scale - 1) / scale};
  const int buttons = (request.Flags & 0xF) == MB_YESNO ? 2 : 1;
  const int width = std::max(Margin * 2 + IconSize + 14 + text.X, Margin * 2 + buttons * (ButtonWidth + 8));
  const int height = Margin * 3 + std::max(IconSize, text.Y) + ButtonHeight + 4;
  return {text, std::max(width, 240), height};
}

// A pad answers a box as the keys do: A or Start the focused button, B as Esc, the d-pad's
// left and right moving between the buttons.
WORD AnswerKeyOfPadButton(TPadButton button) {
  switch (button) {
    case TPadButton::A:
    case TPadButton::Start: return VK_RETURN;
    case TPadButton::B: return VK_ESCAPE;
    case TPadButton::DpadLeft: return VK_LEFT;
    case TPadButton::DpadRight: return VK_RIGHT;
    default: return 0;
  }
}

class TMessageForm : public TForm {
 public:
  TMessageForm(const MessageBoxRequest& request, const Layout& layout)
      : TForm(nullptr, layout.Width, layout.Height, TBorderStyle::bsSingle), request_(request), textSize_(layout.Text) {
    SetCaption(request.Caption);
    if ((request.Flags & 0xF) == MB_YESNO) {
      buttons_.push_back({"はい(Y)", IDYES, {}});
      buttons_.push_back({"いいえ(N)", IDNO, {}});
    } else {
      buttons_.push_back({"OK", IDOK, {}});
    }
    PadKey = AnswerKeyOfPadButton;
    const int y = layout.Height - Margin - ButtonHeight;
    int x = layout.Width - Margin - static_cast<int>(buttons_.size()) * (ButtonWidth + 8) + 8;
    for (auto& b : buttons_) {
      b.Box = Rect(x, y, x + ButtonWidth, y + ButtonHeight);
      x += ButtonWidth + 8;
    }
  }

  bool Answered() const { return answer_ != 0; }
  int Answer() const { return answer_; }
  // What a box that is dismissed without a choice answers.
  int CancelAnswer() const { return buttons_.size() == 2 ? IDNO : IDOK; }

 protected:
  void KeyDown(WORD& key, TShiftState) override {
    if (buttons_.size() == 2 && key == 'Y') answer_ = IDYES;
    if (buttons_.size() == 2 && key == 'N') answer_ = IDNO;
    if (key == VK_RETURN || key == VK_SPACE) answer_ = buttons_[focus_].Answer;
    if (key == VK_ESCAPE) answer_ = CancelAnswer();
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_TAB) {
      focus_ = (focus_ + 1) % buttons_.size();
      InvalidateAll();
    }
  }

  void MouseDown(TMouseButton button, TShiftState, int x, int y) override {
    if (button != TMouseButton::mbLeft) return;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
      if (x >= buttons_[i].Box.Left && x < buttons_[i].Box.Right && y >= buttons_[i].Box.Top &&
          y < buttons_[i].Box.Bottom) {
        pressed_ = static_cast<int>(i);
        focus_ = i;
        InvalidateAll();
      }
  }

  void MouseUp(TMouseButton, TShiftState, int x, int y) override {
    if (pressed_ < 0) return;
    const TRect& box = buttons_[static_cast<std::size_t>(pressed_)].Box;
    if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom)
      answer_ = buttons_[static_cast<std::size_t>(pressed_)].Answer;
    pressed_ = -1;
    InvalidateAll();
  }

  void PaintOver(SDL_Surface* target, int scale) override {
    const ScaledPainter p(target, scale);
    p.Fill(Rect(0, 0, Width(), Height()), Face);
    DrawIcon(p, Margin, Margin);
    const int textTop = Margin + std::max(0, (IconSize - textSize_.Y) / 2);
    p.Text(p.Font(15), (Margin + IconSize + 14) * scale, textTop * scale, request_.Text, clBlack, TextWrap);
    for (std::size_t i = 0; i < buttons_.size(); ++i) DrawButton(p, buttons_[i], i == focus_, pressed_ == int(i));
  }

 private:
  void DrawButton(const ScaledPainter& p, const Button& b, bool focused, bool pressed) const {
    p.Fill(b.Box, focused ? Accent : RGB(160, 160, 160));
    const int edge = focused ? 2 : 1;
    p.Fill(Rect(b.Box.Left + edge, b.Box.Top + edge, b.Box.Right - edge, b.Box.Bottom - edge),
           pressed ? RGB(220, 226, 240) : ButtonFace);
    p.TextCentred(p.Font(14), b.Box, b.Caption, clBlack);
  }

  void DrawIcon(const ScaledPainter& p, int left, int top) const {
    const int kind = request_.Flags & 0xF0;
    const double r = IconSize / 2.0;
    const char* mark = "";  // a literal: GCC 12 warns falsely (-Wrestrict) of one assigned to a string
    TColor markColor = clWhite;
    if (kind == MB_ICONWARNING) {
      p.Shape(left, top, IconSize, RGB(245, 190, 20), [&](double x, double y) {
        // A triangle with its apex at the top centre.
        return y > 2 && y < IconSize - 2 && std::abs(x - r) < (y - 2) * 0.58;
      });
      mark = "!";
      markColor = clBlack;
    } else if (kind == MB_ICONQUESTION || kind == MB_ICONERROR) {
      const TColor fill = kind == MB_ICONERROR ? RGB(210, 40, 40) : RGB(40, 96, 200);
      p.Shape(left, top, IconSize, fill,
              [&](double x, double y) { return (x - r) * (x - r) + (y - r) * (y - r) < (r - 0.5) * (r - 0.5); });
      mark = kind == MB_ICONERROR ? "×" : "?";
    } else {
      return;
    }
    p.TextCentred(p.Font(22, true), Rect(left, top, left + IconSize, top + IconSize), mark, markColor,
                  kind == MB_ICONWARNING ? 3 : 0);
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
  TMessageForm box(request, LayOut(request, Application->Scale()));
  TForm* previous = Application->ModalForm();
  Application->SetModalForm(&box);
  box.SetFormStyle(TFormStyle::fsStayOnTop);
  box.Show();
  SDL_RaiseWindow(box.Window());
  // A box goes at the next close request, even when the end it asks for waits for a game's
  // judgement, and when the program ends meanwhile; one opened after the end began (an error
  // in the final save) waits for its answer, unless asked again.
  const bool endingAlready = Application->Terminated();
  const int closeRequests = Application->CloseRequests();
  auto dismissed = [&] {
    return Application->CloseRequests() != closeRequests || (Application->Terminated() && !endingAlready);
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
