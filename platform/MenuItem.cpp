/*
 * Builds menu items and passes a click on to the handler, when one is set.
 */
#include "platform/MenuItem.h"

#include <utility>

namespace velmora {

TMenuItem::TMenuItem(TComponent* owner, std::string caption) : TComponent(owner), Caption(std::move(caption)) {}

void TMenuItem::Click() {
  if (Selectable() && !HasItems() && OnClick) OnClick(this);
}

}  // namespace velmora
