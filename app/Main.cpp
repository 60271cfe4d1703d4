// Program entry: the application with its hidden machine window, which shows the menu.
//
// Exit status: 0 after an orderly end; 1 when start-up fails (no display, no fonts, another
// copy on the same settings file) or when the records could not be saved at the end.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/Unit1.h"
#include "menu/SettingsFile.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* Title = "ぱちすろ \"ベルモラ\"";

int Play(velmora::TApplication& application) {
  using namespace velmora;
  RequireFonts();
  const SettingsFileClaim claim(SettingsFilePath());
  if (claim.HeldElsewhere()) {
    std::fprintf(stderr, "velmora: another copy is already running on %s\n", SettingsFilePath().c_str());
    application.MessageBox("ぱちすろ\"ベルモラ\"はすでに起動しています。\n\n同じプレーヤー記録を使えるのは一つだけです。", Title,
                           MB_OK | MB_ICONWARNING);
    return 1;
  }
  if (claim.Unguarded())
    std::fprintf(stderr, "velmora: cannot make the lock file %s; a second copy would not be kept out\n",
                 claim.LockPath().c_str());

  auto form1 = std::make_unique<TForm1>();
  application.MainForm = form1.get();
  application.OnCloseRequest = [&form1] { form1->CloseRequested(); };
  application.Run();
  application.OnCloseRequest = nullptr;
  form1.reset();  // the menu window saves the records here, and says so if it cannot
  return application.ExitCode;
}

}  // namespace

int main(int, char**) {
  using namespace velmora;
  std::unique_ptr<TApplication> application;
  try {
    application = std::make_unique<TApplication>();
    application->Title = Title;
    application->ShowMainForm = false;
    return Play(*application);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    ShowFatalError(Title, e.what());
    return 1;
  }
}
