#pragma once
// What the menu window asks of the window that owns it: the sounds and the music the menu
// makes, the strip picture it shows, a play period for a slot, the program's end. The machine
// window is the owner; the menu knows it only through this, so it runs with a stand-in too.

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

class TBitmap;

class MenuOwner {
 public:
  virtual ~MenuOwner() = default;

  // The click of every selection and every question, and the sound of a name registered.
  // The menu's sounds are made whatever the machine's sound option says.
  virtual void PlayClick() = 0;
  virtual void PlayRegistered() = 0;

  // The menu music: the player's switch of it, kept by the owner for both windows' menus,
  // and the music itself, which plays only while switched on.
  virtual bool MenuMusicOn() const = 0;
  virtual void SwitchMenuMusic() = 0;
  virtual void PlayMenuMusic() = 0;
  // Back at the menu after a period: the period's looping music stopped.
  virtual void StopPeriodMusic() = 0;

  // A period's start, in this order: the menu music ended, the start chime sounded over the
  // menu's wait and ended after it, then the period started for the player of a slot.
  virtual void EndMenuMusic() = 0;
  virtual void PlayStartChime() = 0;
  virtual void EndStartChime() = 0;
  virtual void StartPeriodFor(int member) = 0;
  // The same start for a practice period: the setting chosen (0 .. SettingCount - 1), or none
  // for one drawn as in a hall. The player's record stays as it is.
  virtual void StartPracticeFor(int member, std::optional<std::int32_t> setting) = 0;

  // The player said yes to deleting the registration of a slot, which had that name: what is
  // kept of the player beside the records goes with it.
  virtual void RegistrationDeleted(int member, const std::string& name) = 0;

  // The middle reel's lit strip, whose symbols 3 and 4 stand beside the instructions.
  virtual const TBitmap& MiddleReelStrip() const = 0;

  // The player said yes to ending the program.
  virtual void EndProgram() = 0;
};

}  // namespace velmora
