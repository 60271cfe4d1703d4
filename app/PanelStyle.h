#pragma once
// The colours of the face's data panel, which the windows of figures beside it (the data
// window, the diagnostic panel) are drawn in: a dark ground, white captions, yellow headings.

#include "platform/Types.h"

namespace velmora::panel_style {

inline constexpr TColor Ground = RGB(18, 22, 34);
inline constexpr TColor Rule = RGB(70, 78, 100);
inline constexpr TColor Heading = RGB(255, 214, 80);
inline constexpr TColor CaptionColor = clWhite;
inline constexpr TColor ValueColor = RGB(150, 220, 255);

}  // namespace velmora::panel_style
