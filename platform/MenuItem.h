#pragma once
// One item of a popup menu: a caption, a check mark and a click handler. The caption "-"
// makes a separator, which cannot be chosen. An item with sub-items opens a submenu of
// them and is never chosen itself.

#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace velmora {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner = nullptr, std::string caption = {});

  std::string Caption;
  bool Checked = false;
  bool Enabled = true;
  std::function<void(TObject*)> OnClick;

  // The sub-items, top to bottom; the item does not own them.
  std::vector<TMenuItem*> Items;
  void Add(TMenuItem* item) { Items.push_back(item); }
  bool HasItems() const { return !Items.empty(); }

  bool IsSeparator() const { return Caption == "-"; }
  // Whether the item can be highlighted (and chosen, or its submenu opened).
  bool Selectable() const { return !IsSeparator() && Enabled; }
  // Runs OnClick, unless the item cannot be chosen: a separator, a disabled item, or one
  // that opens a submenu.
  void Click();
};

}  // namespace velmora
