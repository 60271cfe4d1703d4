/*
 * Turns the state of the claim on the settings file into messages and a decision whether to start.
 */
#include "app/RecordsClaim.h"

#include <cstdio>

namespace velmora {

bool MayStartOnTheRecords(TApplication& application, const SettingsFileClaim& claim, const std::string& iniPath) {
  // Tested first and left at once, so a copy that must not start reports nothing further.
  if (claim.HeldElsewhere()) {
    std::fprintf(stderr, "velmora: another copy is already running on %s\n", iniPath.c_str());
    application.MessageBox("ぱちすろ\"ベルモラ\"はすでに起動しています。\n\n同じプレーヤー記録を使えるのは一つだけです。",
                           application.Title, MB_OK | MB_ICONWARNING);
    return false;
  }
  // There is no return here: the player is warned, and a takeover of earlier records is still
  // reported below before the start goes ahead.
  if (claim.Unguarded()) {
    std::fprintf(stderr, "velmora: cannot make the lock file %s; a second copy would not be kept out\n",
                 claim.LockPath().c_str());
    application.MessageBox("プレーヤー記録のロックファイルを作れません。\n" + claim.LockPath() +
                               "\n\nこのまま遊べますが、二つ目のぱちすろ\"ベルモラ\"を起動しても止められません。"
                               "同時に二つ起動すると、記録が失われることがあります。",
                           application.Title, MB_OK | MB_ICONWARNING);
  }
  if (claim.TookOverEarlierFile())
    std::fprintf(stderr, "velmora: the records beside the program were copied to %s, and are kept there from now on\n",
                 iniPath.c_str());
  return true;
}

}  // namespace velmora
