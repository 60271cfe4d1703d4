#pragma once
// A static text: caption, font, transparent or coloured background, alignment, vertical
// centring and word wrap. Lines break at "\n"; with word wrap on, a line too long for the
// label breaks as WrapLines (platform/Text.h) says: at its last space, in a path after a
// separator, or between characters where there is none (Japanese).

#include <string>
#include <vector>

#include "platform/Control.h"

namespace velmora {

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TControl {
 public:
  TLabel(TForm* parent, int left, int top, int width, int height);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  // A transparent label shows the form's canvas behind its text.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // An auto-sized label is as wide as its caption (set the font first).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // The caption broken into the lines it is drawn in.
  const std::vector<std::string>& Lines() const;

  void PaintOn(SDL_Surface* target, int scale) override;

 private:
  std::string caption_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TTextLayout layout_ = TTextLayout::tlTop;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;

  // Breaking a long caption measures it many times, so the lines are kept until what they
  // were made from changes.
  struct LinesMadeFrom {
    std::string Caption;
    int Width = -1;
    FontFace Face = FontFace::Proportional;
    int Size = 0;
    bool WordWrap = false;
    bool operator==(const LinesMadeFrom&) const = default;
  };
  mutable LinesMadeFrom linesMadeFrom_;
  mutable std::vector<std::string> lines_;

  void AdjustSize();
};

}  // namespace velmora
