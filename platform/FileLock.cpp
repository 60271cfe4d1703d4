/*
 * Answers whether a path still leads to the locked file and is its last name, by reading the
 * identity afresh.
 */
#include "platform/FileLock.h"

namespace velmora {

bool TFileIdentityLock::IsOnlyName(const std::string& path) const {
  const std::optional<Identity> now = IdentityOf(path);
  return state_ == State::Held && now && now->SameFileAs(identity_) && now->Names == 1;
}

}  // namespace velmora
