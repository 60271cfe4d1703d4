// What the menu window asks of the machine window: its sounds, its music, the strip it shows
// and the start of a play period.
#include "app/Unit1.h"
#include "platform/Application.h"

namespace velmora {

void TForm1::PlayClick() { PlaySound(SoundWindow); }

void TForm1::PlayRegistered() { PlaySound(SoundReg); }

void TForm1::SwitchMenuMusic() { menumusicClick(this); }

void TForm1::StopPeriodMusic() { StopLoops(); }

// The chance music goes back to its own pitch for the period.
void TForm1::EndMenuMusic() {
  StopSound(SoundChance);
  SetSoundEnvironment(SoundChance, 0, 0, 0);
}

void TForm1::PlayStartChime() {
  SetSoundEnvironment(SoundSin, 0, 0, 30000);
  PlaySound(SoundSin);
}

void TForm1::EndStartChime() { SetSoundEnvironment(SoundSin, 0, 0, 0); }

void TForm1::StartPeriodFor(int member) {
  Application->ShowMainForm = true;
  Show();
  Machine.Playing = 1;
  StartPlay(member);
}

void TForm1::StartPracticeFor(int member, std::optional<std::int32_t> setting) {
  Application->ShowMainForm = true;
  Show();
  Machine.Playing = 1;
  StartPractice(member, {setting});
}

void TForm1::RegistrationDeleted(int member, const std::string& name) { history_->ForgetPlayer(member, name); }

const TBitmap& TForm1::MiddleReelStrip() const { return Pictures.StripPicture[1][0]; }

void TForm1::EndProgram() { Close(); }

}  // namespace velmora
