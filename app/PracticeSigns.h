#pragma once
// What tells a practice period from a period as in a hall on the machine window: a word in
// the window's caption and a plate on the face's title panel, and the box at its end that says
// the record was left as it was (and which setting a hidden one was).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Label.h"

namespace velmora {

class TForm;

class PracticeSigns {
 public:
  // The window as it is captioned for a period as in a hall.
  explicit PracticeSigns(TForm& window);
  // The signs on (a practice period starts) or off (a period as in a hall does).
  void Show(bool practice);
  bool Shown() const { return plate_.Visible(); }
  const TLabel& Plate() const { return plate_; }

  // The text of the box at a practice period's end: the setting named when it was hidden
  // (0 .. SettingCount - 1 as the machine holds it).
  static std::string EndText(std::optional<std::int32_t> hiddenSetting);
  static constexpr const char* EndCaption = "練習";

 private:
  // The plate lies on the face: a press on it drags the window as the face around it does.
  class FacePlate : public TLabel {
   public:
    explicit FacePlate(TForm& window);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMoveInside(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  };
  TForm& window_;
  const std::string caption_;
  FacePlate plate_;
};

}  // namespace velmora
