#pragma once
// A top-level window with a persistent canvas of its design client size. What is drawn
// on the canvas stays until drawn over; only changed areas are presented.
//
// The window shows everything at the application's scale: the canvas magnified pixel for
// pixel, the controls painted at the scaled size. Everything the program sees of the form
// (its size and position, the canvas, input) is in its own 1x coordinates.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Display.h"
#include "platform/GamePads.h"
#include "platform/Types.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace velmora {

class TControl;
class TPopupMenu;

enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized };
enum class TBorderStyle { bsNone, bsSingle };

class TForm : public TComponent {
 public:
  // extraWindowFlags are SDL window flags for special windows such as popup menus. A canvas
  // wider than the client (canvasWidth) holds what the window shows once it is widened.
  TForm(TComponent* owner, int clientWidth, int clientHeight, TBorderStyle border, std::uint32_t extraWindowFlags = 0,
        int canvasWidth = 0);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Events, named as the window's handlers know them.
  std::function<void(TObject*)> OnPaint;
  std::function<void(TObject*, WORD& key, TShiftState shift)> OnKeyDown;
  std::function<void(TObject*, WORD& key, TShiftState shift)> OnKeyUp;
  std::function<void(TObject*, TMouseButton, TShiftState, int x, int y)> OnMouseDown;
  std::function<void(TObject*, TShiftState, int x, int y)> OnMouseMove;
  std::function<void(TObject*, TMouseButton, TShiftState, int x, int y)> OnMouseUp;

  // The key a game pad's button stands for in this window, 0 for none: the button pressed is
  // that key pressed, and let go the key let go.
  std::function<WORD(TPadButton)> PadKey;
  void PadPress(const TPadPress& press);
  // The window system moved the window (the player dragged it by its frame, say), or, in
  // full screen, gave it another size; not called for the program's own moves.
  std::function<void(TObject*)> OnMoved;

  // Opened by a right click anywhere on the window.
  TPopupMenu* PopupMenu = nullptr;

  // The window system's close button closes only this window (Close); on any other window
  // it asks the program to end.
  bool ClosesAlone = false;

  TCanvas* Canvas() { return &canvas_; }

  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetColor(TColor color) { color_ = color; }
  TColor Color() const { return color_; }

  void Show();
  void Hide();
  bool Visible() const { return visible_; }
  // Closing the main form ends the application; any other form is hidden.
  virtual void Close();

  // The position on the screen, in screen pixels divided by the scale.
  int Left() const;
  int Top() const;
  // A window placed before it is first shown stays there instead of being centred; one
  // shown for the first time is centred on the usable screen and kept on it.
  void SetBounds(int left, int top);
  // The same in the screen's pixels, as the window system has them (where the program
  // keeps a window's place from one run to the next).
  TPoint ScreenPosition() const;
  void SetScreenPosition(TPoint at);
  // A place kept from an earlier run: taken when the window would still be seen there on a
  // connected display (true); it is kept on the usable screen when shown.
  bool RestorePlace(const std::optional<TPoint>& at);
  bool ShownOnce() const { return shownOnce_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The frame the window system draws around the client area, in pixels; none until it has
  // first shown the window.
  TFrame FrameSize() const;
  // The client width; the canvas keeps its design size, what lies right of the width is not
  // shown. The window stays on the usable screen.
  void SetWidth(int width);
  // The application's scale changed: the window takes its new size about its centre and
  // stays on the screen.
  void ScaleChanged();
  TFormStyle FormStyle() const { return style_; }
  void SetFormStyle(TFormStyle style);
  TWindowState WindowState() const { return state_; }
  void SetWindowState(TWindowState state);

  // Full screen: the window covers its display, black, with the client area at the largest
  // whole scale the display holds, centred; input, pointer moves and the popup menu go through
  // that scale. Its place and size (Left, Top, ScreenPosition, SetBounds) stay those of the
  // window it comes back to, which it does at the application's scale. Only a shown window goes
  // full screen; a hidden one may come back. Returns whether the window system took it.
  // (A form that paints over its controls, PaintOver, is never shown full screen.)
  bool SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_; }
  // The client area as the screen shows it, and all the window covers (in full screen its
  // display), in screen pixels.
  TRect ClientOnScreen() const;
  TRect WindowOnScreen() const;
  // Moves the mouse pointer onto a point of the client area: the middle of the square it shows as.
  void MoveCursorTo(int x, int y);
  // Kept above another form as a dialog is above its owner (null: no longer).
  void SetOwnerForm(const TForm* owner);

  // Child controls are painted over the canvas when the window is presented.
  void AddControl(TControl* control);
  void RemoveControl(TControl* control);
  const std::vector<TControl*>& Controls() const { return controls_; }
  // The control that takes the keys and typed text after the form's own key handler. It has
  // the keyboard (FocusChanged(true)) while the form is visible.
  TControl* FocusedControl() const { return focused_; }
  void SetFocusedControl(TControl* control);

  // For the application's message pump.
  unsigned WindowId() const;
  SDL_Window* Window() const { return window_; }
  virtual void Dispatch(const SDL_Event& event);
  void Invalidate(const TRect& area);
  void InvalidateAll() { Invalidate(Rect(0, 0, canvasWidth_, canvasHeight_)); }
  // Sends the changed areas that lie inside the window, as it is now wide and high at the
  // current scale (in full screen, at its own), to the window system: nothing past a narrowed
  // window's edge.
  void Present();
  // Tests watch what each present sends to the window system, in the window's pixels.
  std::function<void(const std::vector<TRect>& pixels)> PresentHook;
  // The window as the player sees it (canvas and controls) at the current scale, for
  // screenshots and tests; the target is Width() x Height() times the scale.
  void RenderTo(SDL_Surface* target);

 protected:
  virtual void Paint();
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void TextInput(const std::string& utf8);
  virtual void TextEditing(const std::string& composition, int cursor);
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Drawn over the canvas and the controls on every present, at the window's scale onto its
  // pixels: for forms whose text must stay sharp (message boxes, popup menus).
  virtual void PaintOver(SDL_Surface* target, int scale);

 private:
  TControl* ControlAt(int x, int y) const;
  // The canvas, the controls and what the form paints over them, for the areas given in
  // its own coordinates, onto a surface of the window's pixels.
  void Compose(SDL_Surface* target, const std::vector<TRect>& areas, const TView& view);
  // Moves the window so that it lies on the usable screen (frame included).
  void KeepOnScreen();
  // Input for this window while another window's popup menu is open.
  void DispatchWhilePopupOpen(const SDL_Event& event, TPopupMenu* popup);
  // How the client area lands on the window's pixels, for a window of that many pixels.
  TView ViewOn(int pixelsWide, int pixelsHigh) const;
  TView View() const;
  // A pixel of the window as a point of the client area, and a point of it on the screen.
  TPoint ClientPointAt(int x, int y) const;
  TPoint ScreenPixelOf(int x, int y) const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* canvasSurface_ = nullptr;
  TCanvas canvas_;
  std::string caption_;
  TColor color_ = clSilver;
  int canvasWidth_, canvasHeight_;
  int width_, height_;
  bool visible_ = false;
  bool shownOnce_ = false;
  // Where the window was placed while hidden, given again once it is mapped.
  std::optional<TPoint> placedWhileHidden_;
  // The centre of the last scale step (doubled) and where that step placed the window.
  struct ScaledAbout {
    TPoint DoubledCentre, PlacedAt;
  };
  std::optional<ScaledAbout> scaledAbout_;
  const TForm* owner_ = nullptr;
  bool fullScreen_ = false;
  // Where the window goes back to from full screen.
  TPoint windowedPlace_;
  // In full screen the black around the picture is drawn again, with the whole picture.
  bool backgroundDue_ = false;
  TFormStyle style_ = TFormStyle::fsNormal;
  TWindowState state_ = TWindowState::wsNormal;
  std::vector<TRect> dirty_;  // areas to present, in the form's coordinates
  std::vector<TControl*> controls_;
  TControl* focused_ = nullptr;
  TControl* captured_ = nullptr;
};

}  // namespace velmora
