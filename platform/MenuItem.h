#pragma once
// One item of a popup menu: a caption, a check mark and a click handler. The caption "-"
// makes a separator, which cannot be chosen.

#include <functional>
#include <string>

#include "platform/Types.h"

namespace velmora {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner = nullptr, std::string caption = {});

  std::string Caption;
  bool Checked = false;
  bool Enabled = true;
  std::function<void(TObject*)> OnClick;

  bool IsSeparator() const { return Caption == "-"; }
  // Whether the item can be highlighted and chosen.
  bool Selectable() const { return !IsSeparator() && Enabled; }
  void Click();
};

}  // namespace velmora
