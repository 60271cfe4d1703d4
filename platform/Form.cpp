/*
 * Runs a window whose picture is drawn in units and enlarged by a whole-number scale on its way to
 * the screen. Drawing goes to a canvas, whose changes mark dirty areas; Present takes those areas,
 * Compose magnifies them and paints the controls on top, and the window is updated. Input travels
 * the other way: Dispatch turns SDL events into keys and unit coordinates for a control or the
 * form's handlers. The window's place is held in screen pixels and remembered apart while hidden
 * or in full screen, so code that moves the window goes through ScreenPosition and
 * SetScreenPosition.
 */
#include "platform/Form.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Control.h"
#include "platform/Keys.h"
#include "platform/Pixels.h"
#include "platform/PopupMenu.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/SessionEnd.h"
#include "platform/WindowIdentity.h"
#include "platform/WindowOwner.h"

namespace velmora {

namespace {
// Screen pixels to the windows' own coordinates: whole units of the scale, rounding down.
int ToUnits(int pixels, int scale) { return pixels >= 0 ? pixels / scale : -((-pixels + scale - 1) / scale); }
}  // namespace

// The canvas may be wider than the client area, so that SetWidth can later widen the window
// without making a new canvas. Canvas sizes stay in units; only the window's size is multiplied by
// the scale.
TForm::TForm(TComponent* owner, int clientWidth, int clientHeight, TBorderStyle border, std::uint32_t extraWindowFlags,
             int canvasWidth)
    : TComponent(owner),
      canvasWidth_(std::max(clientWidth, canvasWidth)),
      canvasHeight_(clientHeight),
      width_(clientWidth),
      height_(clientHeight) {
  Uint32 flags = SDL_WINDOW_HIDDEN | extraWindowFlags;
  if (border == TBorderStyle::bsNone) flags |= SDL_WINDOW_BORDERLESS;
  const int scale = CurrentScale();
  window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth * scale,
                             clientHeight * scale, flags);
  if (!window_) throw std::runtime_error(std::string("Cannot create a window: ") + SDL_GetError());
  canvasSurface_ = SDL_CreateRGBSurfaceWithFormat(0, canvasWidth_, clientHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!canvasSurface_) throw std::runtime_error(std::string("Cannot create a canvas: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(canvasSurface_, SDL_BLENDMODE_NONE);
  canvas_.Attach(canvasSurface_);
  canvas_.Brush.Color = color_;
  canvas_.FillRect(Rect(0, 0, canvasWidth_, clientHeight));
  // Set after the first fill, which therefore marks nothing dirty; Show invalidates the whole
  // canvas anyway. From here on, whatever the canvas reports as changed waits in dirty_ for the
  // next Present.
  canvas_.OnChange = [this](const TRect& r) { Invalidate(r); };
  SetWindowIdentity(window_);
  WatchSessionEnd(window_);
  TApplication::RegisterForm(this);
}

TForm::~TForm() {
  // Unregistered first, so that the application no longer lists a form whose surface and window
  // are going.
  TApplication::UnregisterForm(this);
  SDL_FreeSurface(canvasSurface_);
  SDL_DestroyWindow(window_);
}

unsigned TForm::WindowId() const { return SDL_GetWindowID(window_); }

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  SetWindowTitle(window_, caption);
}

// A form shown for the first time with no place given is centred in the usable area around the
// pointer. Later shows leave the place alone unless one was set while the form was hidden.
void TForm::Show() {
  if (visible_) return;
  visible_ = true;
  const bool first = !shownOnce_;
  if (first && !placedWhileHidden_) {
    const int scale = CurrentScale();
    placedWhileHidden_ = CentredOnScreen(width_ * scale, height_ * scale, UsableArea(PointerOnScreen()), TFrame{}, scale);
  }
  shownOnce_ = true;
  if (placedWhileHidden_) SDL_SetWindowPosition(window_, placedWhileHidden_->X, placedWhileHidden_->Y);
  SDL_ShowWindow(window_);
  // A window manager places a window it maps as it likes, whatever it was told before, and
  // tells the size of the frame it gave it only then: the place is given again once that is
  // known (SDL learns it from the events), and kept on the screen.
  if (placedWhileHidden_) {
    SDL_PumpEvents();
    SDL_SetWindowPosition(window_, placedWhileHidden_->X, placedWhileHidden_->Y);
  }
  // Dropped before KeepOnScreen: as long as it is set, ScreenPosition returns the place asked for,
  // not the one the window really got.
  placedWhileHidden_.reset();
  KeepOnScreen();
  if (focused_) focused_->FocusChanged(true);
  Paint();
  InvalidateAll();
  Present();
}

// The focused control is told that it loses the keyboard but stays in focused_, so the next Show
// gives the keyboard back to it.
void TForm::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (PopupMenu) PopupMenu->Close();
  if (focused_) focused_->FocusChanged(false);
  SDL_HideWindow(window_);
}

// Closing the main form ends the program; any other form is only hidden and can be shown again.
void TForm::Close() {
  if (Application && Application->MainForm == this)
    Application->Terminate();
  else
    Hide();
}

int TForm::Left() const { return ToUnits(ScreenPosition().X, CurrentScale()); }

int TForm::Top() const { return ToUnits(ScreenPosition().Y, CurrentScale()); }

// Takes units, so it reaches only whole multiples of the scale. At scale 2 a window at pixel 101
// has Left() 50, and setting 50 again moves it to pixel 100. Code that must keep the exact pixel
// uses SetScreenPosition.
void TForm::SetBounds(int left, int top) {
  const int scale = CurrentScale();
  SetScreenPosition({left * scale, top * scale});
}

// In full screen this is the place the window will come back to, not where it is now;
// WindowOnScreen gives the latter.
TPoint TForm::ScreenPosition() const {
  if (fullScreen_) return windowedPlace_;
  if (placedWhileHidden_) return *placedWhileHidden_;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return {x, y};
}

// False means that nothing was changed: no place was given, or the window would not be on a
// connected display. A form not yet shown is then still centred by Show.
bool TForm::RestorePlace(const std::optional<TPoint>& at) {
  const int scale = CurrentScale();
  if (!at || !OnAConnectedDisplay(*at, width_ * scale, height_ * scale)) return false;
  SetScreenPosition(*at);
  return true;
}

// In full screen the place is only noted, and SetFullScreen applies it on the way back. For a
// hidden form it is both noted and passed to SDL, since Show has to give it again once the window
// is mapped.
void TForm::SetScreenPosition(TPoint at) {
  if (fullScreen_) {
    windowedPlace_ = at;
    return;
  }
  if (!visible_) placedWhileHidden_ = at;
  SDL_SetWindowPosition(window_, at.X, at.Y);
}

// Only the visible width changes; the canvas keeps its size and contents. Nothing is presented
// here, so the new picture waits for the next Present.
void TForm::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  if (fullScreen_) {
    backgroundDue_ = true;  // centred again
    InvalidateAll();
    return;
  }
  const int scale = CurrentScale();
  SDL_SetWindowSize(window_, width_ * scale, height_ * scale);  // the left edge stays where it was
  KeepOnScreen();
  InvalidateAll();
}

void TForm::ScaleChanged() {
  // In full screen the scale is the display's; the window takes the new one when it comes back.
  if (fullScreen_) return;
  // The window grows or shrinks about its centre, then stays on the screen. The centre is
  // the one of the last step while the window has not moved since, so that steps back and
  // forth bring it back to the same pixel whatever the rounding to the scale.
  const TPoint at = ScreenPosition();
  // The old size is read from the window itself, because CurrentScale already gives the new scale
  // here.
  int oldWidth = 0, oldHeight = 0;
  SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
  // The centre is kept doubled so that it stays a whole number: a window at 10 that is 101 wide
  // has its centre at 60.5, held as 121.
  TPoint centre{2 * at.X + oldWidth, 2 * at.Y + oldHeight};
  if (scaledAbout_ && scaledAbout_->PlacedAt == at) centre = scaledAbout_->DoubledCentre;
  const int scale = CurrentScale();
  SDL_SetWindowSize(window_, width_ * scale, height_ * scale);
  const TPoint placed = CentredAt(centre, width_ * scale, height_ * scale, scale);
  SetScreenPosition(placed);
  KeepOnScreen();
  scaledAbout_.reset();
  // Remembered only if the window stayed where it was put. When KeepOnScreen had to push it, the
  // next step starts from the centre it really has.
  if (ScreenPosition() == placed) scaledAbout_ = ScaledAbout{centre, placed};
  InvalidateAll();
  Present();
}

// A window system that cannot tell the frame's size counts as one with no frame; a new TFrame is
// returned so that no half-filled values get out.
TFrame TForm::FrameSize() const {
  TFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.Top, &frame.Left, &frame.Bottom, &frame.Right) != 0) return TFrame{};
  return frame;
}

// Moves the window only when the corrected place differs, so a window already well placed gets no
// needless move request.
void TForm::KeepOnScreen() {
  if (fullScreen_) return;
  const auto [x, y] = ScreenPosition();
  const int scale = CurrentScale();
  const TRect client = Rect(x, y, x + width_ * scale, y + height_ * scale);
  const TPoint at = KeptOnScreen(client, UsableArea({x, y}), FrameSize(), scale);
  if (at.X != x || at.Y != y) SetScreenPosition(at);
}

void TForm::SetFormStyle(TFormStyle style) {
  style_ = style;
  SDL_SetWindowAlwaysOnTop(window_, style == TFormStyle::fsStayOnTop ? SDL_TRUE : SDL_FALSE);
}

// The state is noted at once; Dispatch sets it again when the window system reports that the
// window was minimized or restored.
void TForm::SetWindowState(TWindowState state) {
  state_ = state;
  if (state == TWindowState::wsMinimized)
    SDL_MinimizeWindow(window_);
  else
    SDL_RestoreWindow(window_);
}

// Returns whether the form is now in the mode asked for. A hidden form cannot enter full screen,
// and a refusal by SDL leaves all the fields as they were.
bool TForm::SetFullScreen(bool on) {
  if (on == fullScreen_) return true;
  if (on) {
    if (!visible_) return false;
    // Read before the switch, while the window still has its windowed place, but stored only once
    // the switch has succeeded.
    const TPoint place = ScreenPosition();
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    windowedPlace_ = place;
    fullScreen_ = true;
    backgroundDue_ = true;
  } else {
    // A window system that refuses to give the window back leaves it as large as it is; its
    // place and size are asked for all the same.
    SDL_SetWindowFullscreen(window_, 0);
    // Cleared before the place is set: with it on, SetScreenPosition would only note the place and
    // KeepOnScreen would do nothing.
    fullScreen_ = false;
    backgroundDue_ = false;
    const int scale = CurrentScale();
    SDL_SetWindowSize(window_, width_ * scale, height_ * scale);
    SetScreenPosition(windowedPlace_);
    KeepOnScreen();
  }
  InvalidateAll();
  Present();
  return true;
}

// In a window, units start at the top left corner and use the current scale. In full screen, both
// the scale and the origin come from fitting the form into the given pixels, so the scale may
// differ from CurrentScale.
TView TForm::ViewOn(int pixelsWide, int pixelsHigh) const {
  if (!fullScreen_) return {CurrentScale(), {0, 0}};
  return FullScreenView({width_, height_}, {pixelsWide, pixelsHigh});
}

TView TForm::View() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return ViewOn(w, h);
}

// Undoes the view's offset and scale. Rounding down matters left of and above the form: with the
// origin at 100 and scale 2, pixel 99 gives -1, where plain division would give 0 and hit the
// form's first column.
TPoint TForm::ClientPointAt(int x, int y) const {
  const TView view = View();
  return {ToUnits(x - view.Origin.X, view.Scale), ToUnits(y - view.Origin.Y, view.Scale)};
}

// Gives the middle pixel of the unit, so that converting back finds the same unit: at scale 3,
// unit 2 covers pixels 6 to 8 and gives 7.
TPoint TForm::ScreenPixelOf(int x, int y) const {
  const TRect client = ClientOnScreen();
  const int scale = View().Scale;
  return {client.Left + x * scale + scale / 2, client.Top + y * scale + scale / 2};
}

TRect TForm::ClientOnScreen() const {
  const TView view = View();
  // ScreenPosition would give the remembered windowed place in full screen, so the window's actual
  // corner is used there.
  const TPoint at = fullScreen_ ? TPoint{WindowOnScreen().Left, WindowOnScreen().Top} : ScreenPosition();
  return Rect(at.X + view.Origin.X, at.Y + view.Origin.Y, at.X + view.Origin.X + width_ * view.Scale,
              at.Y + view.Origin.Y + height_ * view.Scale);
}

TRect TForm::WindowOnScreen() const {
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return Rect(x, y, x + w, y + h);
}

// In full screen the form's origin and scale come from the view, which Left() and Top() do not
// reflect, so the cursor is placed by pixel.
void TForm::MoveCursorTo(int x, int y) {
  if (fullScreen_)
    SetCursorPixel(ScreenPixelOf(x, y));
  else
    SetCursorPos(Left() + x, Top() + y);
}

void TForm::SetOwnerForm(const TForm* owner) {
  // Asked again, the window system is left alone: on some a change shows the window afresh.
  if (owner == owner_) return;
  owner_ = owner;
  SetWindowOwner(window_, owner ? owner->window_ : nullptr);
}

// The order of adding is the painting order: a later control lies over an earlier one, and
// ControlAt searches from the end to match. The form keeps a plain pointer and does not delete the
// control.
void TForm::AddControl(TControl* control) {
  controls_.push_back(control);
  Invalidate(Rect(control->Left, control->Top, control->Left + control->Width, control->Top + control->Height));
}

// Focus and capture are dropped too, so that no later key or mouse event reaches the removed
// control through them.
void TForm::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (focused_ == control) focused_ = nullptr;
  if (captured_ == control) captured_ = nullptr;
}

// focused_ changes before either control is told, so a control that asks during FocusChanged sees
// the new state. On a hidden form the choice is only recorded, and Show tells the control.
void TForm::SetFocusedControl(TControl* control) {
  if (focused_ == control) return;
  TControl* previous = focused_;
  focused_ = control;
  // Only a visible form's control holds the keyboard; Show and Hide pass it on and back.
  if (previous && visible_) previous->FocusChanged(false);
  if (focused_ && visible_) focused_->FocusChanged(true);
}

TControl* TForm::ControlAt(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->Visible() && (*it)->Contains(x, y)) return *it;
  return nullptr;
}

// Takes canvas units, clips them to the canvas and ignores what is left empty. The areas kept in
// dirty_ never touch each other.
void TForm::Invalidate(const TRect& area) {
  TRect added{std::max(0, area.Left), std::max(0, area.Top), std::min(canvasWidth_, area.Right),
              std::min(canvasHeight_, area.Bottom)};
  if (added.Width() <= 0 || added.Height() <= 0) return;
  // Areas that meet become one; past a few, everything does, as presenting many small ones
  // costs more than one around them.
  constexpr std::size_t MostAreas = 8;
  // Areas that only share an edge also count as meeting, so 0 to 10 and 10 to 20 become one area
  // from 0 to 20.
  auto meets = [](const TRect& a, const TRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
  };
  auto unite = [](const TRect& a, const TRect& b) {
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
  };
  for (std::size_t i = 0; i < dirty_.size();) {
    if (meets(dirty_[i], added)) {
      added = unite(added, dirty_[i]);
      dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
      // The grown area may now meet one already passed, so the search starts over. With A at x
      // 0-10, y 0-10 and B at x 0-40, y 20-30, a new area at x 30-40, y 5-20 misses A, joins B
      // into x 0-40, y 5-30, and then meets A.
      i = 0;
    } else {
      ++i;
    }
  }
  dirty_.push_back(added);
  // The ninth separate area makes all of them collapse into the one rectangle around them.
  if (dirty_.size() > MostAreas) {
    TRect all = dirty_.front();
    for (const TRect& r : dirty_) all = unite(all, r);
    dirty_ = {all};
  }
}

// Areas are in units, the target in pixels. A control is painted whole even if an area covers only
// part of it, so a caller that shows just the areas must first widen them to whole controls, as
// Present does.
void TForm::Compose(SDL_Surface* target, const std::vector<TRect>& areas, const TView& view) {
  const int scale = view.Scale;
  const TPoint o = view.Origin;
  auto overlaps = [](const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  for (const TRect& r : areas) Magnify(canvasSurface_, r, target, o.X + r.Left * scale, o.Y + r.Top * scale, scale);
  for (TControl* c : controls_) {
    if (!c->Visible()) continue;
    const TRect box = Rect(c->Left, c->Top, c->Left + c->Width, c->Top + c->Height);
    if (std::none_of(areas.begin(), areas.end(), [&](const TRect& r) { return overlaps(r, box); })) continue;
    // Each control is painted over the canvas as it lies under it, whatever was shown before.
    SDL_Surface* shown =
        SDL_CreateRGBSurfaceWithFormat(0, c->Width * scale, c->Height * scale, 32, SDL_PIXELFORMAT_RGB888);
    // Without a surface the control is left out of this picture, and the canvas shows in its
    // place.
    if (!shown) continue;
    SDL_SetSurfaceBlendMode(shown, SDL_BLENDMODE_NONE);
    Magnify(canvasSurface_, box, shown, 0, 0, scale);
    c->PaintOn(shown, scale);
    SDL_Rect to{o.X + box.Left * scale, o.Y + box.Top * scale, shown->w, shown->h};
    SDL_BlitSurface(shown, nullptr, target, &to);
    SDL_FreeSurface(shown);
  }
  // Comes last, so it lies over the controls. It is told neither the areas nor the view's origin.
  PaintOver(target, scale);
}

// Draws the whole canvas and its visible controls at the current scale from the target's corner,
// whether or not the form is shown or in full screen. The dirty areas stay waiting for Present.
void TForm::RenderTo(SDL_Surface* target) {
  Compose(target, {Rect(0, 0, canvasWidth_, canvasHeight_)}, TView{CurrentScale(), {0, 0}});
}

void TForm::Present() {
  if (!visible_ || (dirty_.empty() && !backgroundDue_)) return;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  // Returning before the swap keeps the dirty areas for the next try.
  if (!screen) return;
  std::vector<TRect> areas;
  // Emptied before composing, so areas invalidated while the controls paint are kept for the next
  // Present instead of being lost.
  areas.swap(dirty_);
  const bool whole = backgroundDue_ && fullScreen_;
  backgroundDue_ = false;
  if (whole) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    // The black fill has wiped the form's picture as well as the margins, so all of it is drawn
    // again.
    areas = {Rect(0, 0, canvasWidth_, canvasHeight_)};
  }
  // A control that the areas touch is painted whole: its area is presented too.
  for (TRect& r : areas)
    for (TControl* c : controls_)
      if (c->Visible() && c->Left < r.Right && r.Left < c->Left + c->Width && c->Top < r.Bottom &&
          r.Top < c->Top + c->Height)
        r = TRect{std::min(r.Left, c->Left), std::min(r.Top, c->Top), std::max(r.Right, c->Left + c->Width),
                  std::max(r.Bottom, c->Top + c->Height)};
  // The canvas keeps its design size while the window may be narrower (a folded panel), and the
  // window system refuses an update that reaches past the window's surface.
  const TView view = ViewOn(screen->w, screen->h);
  const int scale = view.Scale;
  const TPoint o = view.Origin;
  // The part of the form that fits, in whole units: with a width of 300, a surface 500 pixels
  // wide, scale 2 and origin 0, only 250 units can be shown.
  const TRect shown =
      Rect(0, 0, std::min(width_, (screen->w - o.X) / scale), std::min(height_, (screen->h - o.Y) / scale));
  std::vector<TRect> inside;
  for (const TRect& r : areas) {
    const TRect clipped{std::max(r.Left, shown.Left), std::max(r.Top, shown.Top), std::min(r.Right, shown.Right),
                        std::min(r.Bottom, shown.Bottom)};
    if (clipped.Width() > 0 && clipped.Height() > 0) inside.push_back(clipped);
  }
  // With the background due, the black margins must reach the screen even if no part of the form
  // does.
  if (inside.empty() && !whole) return;
  Compose(screen, inside, view);
  std::vector<SDL_Rect> rects;
  std::vector<TRect> pixels;
  // The same areas twice in window pixels: as position and size for SDL, and as corners for the
  // hook.
  for (const TRect& r : inside) {
    rects.push_back({o.X + r.Left * scale, o.Y + r.Top * scale, r.Width() * scale, r.Height() * scale});
    pixels.push_back(Rect(o.X + r.Left * scale, o.Y + r.Top * scale, o.X + r.Right * scale, o.Y + r.Bottom * scale));
  }
  if (whole) {
    // The margins changed too, so the hook and the update get the whole surface. In both cases the
    // hook runs after composing and before the window is updated.
    if (PresentHook) PresentHook({Rect(0, 0, screen->w, screen->h)});
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (PresentHook) PresentHook(pixels);
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void TForm::PaintOver(SDL_Surface*, int) {}

// Only draws on the canvas; the picture reaches the window with the next Present.
void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// The key is passed by reference, so a handler that sets it to 0 keeps it from the focused
// control.
void TForm::KeyDown(WORD& key, TShiftState shift) {
  // Key preview: the form sees every key before the focused control.
  if (OnKeyDown) OnKeyDown(this, key, shift);
  if (key != 0 && focused_ && focused_->Visible()) focused_->KeyDown(key, shift);
}

// Releases go to the form's handler only; the focused control gets none.
void TForm::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

// A pad button becomes an ordinary key without shift state and takes the same path, key preview
// included. A button with no key is ignored.
void TForm::PadPress(const TPadPress& press) {
  WORD key = PadKey ? PadKey(press.Button) : 0;
  if (key == 0) return;
  if (press.Down)
    KeyDown(key, 0);
  else
    KeyUp(key, 0);
}

void TForm::TextInput(const std::string& utf8) {
  if (focused_ && focused_->Visible()) focused_->TextInput(utf8);
}

void TForm::TextEditing(const std::string& composition, int cursor) {
  if (focused_ && focused_->Visible()) focused_->TextEditing(composition, cursor);
}

// A control under the pointer captures the mouse until the release and gets the focus before it
// sees the click. The form's own handler hears only clicks that hit no control.
void TForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (TControl* c = ControlAt(x, y)) {
    captured_ = c;
    if (c->CanFocus()) SetFocusedControl(c);
    c->MouseDown(button, shift, x - c->Left, y - c->Top);
    return;
  }
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

// During a capture, moves go to the captured control even outside its box, so its coordinates may
// be negative or beyond its size; its OnMouseMove handler is not called then.
void TForm::MouseMove(TShiftState shift, int x, int y) {
  if (captured_) {
    captured_->MouseMoveInside(shift, x - captured_->Left, y - captured_->Top);
    return;
  }
  if (TControl* c = ControlAt(x, y)) {
    c->MouseMoveInside(shift, x - c->Left, y - c->Top);
    if (c->OnMouseMove) c->OnMouseMove(c, shift, x - c->Left, y - c->Top);
    return;
  }
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (TControl* c = captured_) {
    // Released before the control is told, so its handler finds the capture already over.
    captured_ = nullptr;
    c->MouseUp(button, shift, x - c->Left, y - c->Top);
  } else if (OnMouseUp) {
    OnMouseUp(this, button, shift, x, y);
  }
  // The window's popup menu opens where the right button is let go, as context menus do: at
  // that point of the screen in the windows' coordinates.
  if (button == TMouseButton::mbRight && PopupMenu && visible_) {
    if (!fullScreen_) {
      PopupMenu->Popup(Left() + x, Top() + y);
      return;
    }
    // The menu wants units of the current scale, while x and y are in the full-screen view's, so
    // the point goes through screen pixels. With view scale 3, form corner at 60 and current scale
    // 2, x 10 is pixel 91 and becomes 45.
    const TPoint pixel = ScreenPixelOf(x, y);
    const int scale = CurrentScale();
    PopupMenu->Popup(ToUnits(pixel.X, scale), ToUnits(pixel.Y, scale));
  }
}

// Gets input that arrived at this form while a menu belonging to another window is open.
void TForm::DispatchWhilePopupOpen(const SDL_Event& e, TPopupMenu* popup) {
  switch (e.type) {
    case SDL_KEYDOWN:
      popup->Window()->Dispatch(e);  // the open menu has the keyboard
      break;
    case SDL_MOUSEBUTTONDOWN:
      popup->Close();  // a click outside the menu closes it and does nothing else
      break;
    default:
      break;  // typed text, pointer moves and releases belong to the menu while it is open
  }
}

namespace {

// Whatever is neither the right nor the middle button counts as the left one.
TMouseButton ButtonFromSdl(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return TMouseButton::mbRight;
  if (button == SDL_BUTTON_MIDDLE) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

// Keys only edit fields use, which the program's key table leaves out.
WORD EditingKeyFromSdl(SDL_Keycode key) {
  if (key == SDLK_HOME) return 36;
  if (key == SDLK_END) return 35;
  return 0;
}

// Joins the keyboard's modifiers at this moment with the buttons in an SDL button mask.
TShiftState MouseShift(Uint32 buttons) {
  TShiftState shift = ShiftFromSdl(static_cast<Uint16>(SDL_GetModState()));
  if (buttons & SDL_BUTTON_LMASK) shift |= ssLeft;
  if (buttons & SDL_BUTTON_RMASK) shift |= ssRight;
  if (buttons & SDL_BUTTON_MMASK) shift |= ssMiddle;
  return shift;
}

}  // namespace

// Handles an event meant for this form. An open menu in another window takes keys pressed, text
// and mouse input first, while key releases and window events still come through. The menu's own
// window skips that routing, so keys passed on to it are not sent round again.
void TForm::Dispatch(const SDL_Event& e) {
  // A message box takes over from an open popup menu.
  if (TPopupMenu::Active() && Application && Application->ModalForm()) TPopupMenu::Active()->Close();
  if (TPopupMenu* popup = TPopupMenu::Active(); popup && !popup->HasWindow(this)) {
    const bool routed = e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING ||
                        e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
    if (routed) {
      DispatchWhilePopupOpen(e, popup);
      return;
    }
  }
  switch (e.type) {
    case SDL_KEYDOWN: {
      WORD key = VirtualKeyFromSdl(e.key.keysym.sym);
      // Home and End are looked up only on the press, so they cause no KeyUp.
      if (key == 0) key = EditingKeyFromSdl(e.key.keysym.sym);
      if (key != 0) KeyDown(key, ShiftFromSdl(e.key.keysym.mod));
      break;
    }
    case SDL_KEYUP: {
      WORD key = VirtualKeyFromSdl(e.key.keysym.sym);
      if (key != 0) KeyUp(key, ShiftFromSdl(e.key.keysym.mod));
      break;
    }
    case SDL_TEXTINPUT:
      TextInput(e.text.text);
      break;
    case SDL_TEXTEDITING:
      TextEditing(e.edit.text, e.edit.start);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      const TPoint at = ClientPointAt(e.button.x, e.button.y);
      // The event carries a button number, which SDL_BUTTON turns into a mask; the shift state
      // names only the button just pressed, not others held down.
      MouseDown(ButtonFromSdl(e.button.button), MouseShift(SDL_BUTTON(e.button.button)), at.X, at.Y);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const TPoint at = ClientPointAt(e.button.x, e.button.y);
      // An empty mask: a release carries the keyboard's modifiers but no buttons.
      MouseUp(ButtonFromSdl(e.button.button), MouseShift(0), at.X, at.Y);
      break;
    }
    case SDL_MOUSEMOTION: {
      const TPoint at = ClientPointAt(e.motion.x, e.motion.y);
      MouseMove(MouseShift(e.motion.state), at.X, at.Y);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) state_ = TWindowState::wsNormal;
        // The canvas is painted afresh and everything marked dirty, but nothing is shown until the
        // next Present. A hidden form is left alone, since Show does the same work.
        if (visible_) {
          Paint();
          InvalidateAll();
          backgroundDue_ = fullScreen_;
        }
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        state_ = TWindowState::wsMinimized;
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The canvas does not depend on the window's size, so it need only be shown again, not
        // repainted.
        InvalidateAll();
        backgroundDue_ = fullScreen_;
        // In full screen the form's origin and scale follow from the window's size, so a new size
        // can move the form on the screen just as a move does.
        if (fullScreen_ && OnMoved) OnMoved(this);
      } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
        if (OnMoved) OnMoved(this);
      }
      break;
    default:
      break;
  }
}

}  // namespace velmora
