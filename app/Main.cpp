// Program entry: the command line, then the application with its hidden machine window,
// which shows the menu.
//
// Exit status: 0 after an orderly end; 1 when start-up fails (no display, no fonts, another
// copy on the same settings file) or when the records could not be saved at the end; 2 for
// an option it does not know.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/RecordsClaim.h"
#include "app/DisplayScale.h"
#include "app/Unit1.h"
#include "menu/SettingsFile.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#if VELMORA_HISTORY
#include "history/HistoryExport.h"
#endif

#ifndef VELMORA_VERSION
// Stands in when the build defines no version. A definition from the build must be a string
// literal too, since it is printed through %s.
#define VELMORA_VERSION "1.0"
#endif

namespace {

// A plain constant, so the fatal error box can use it even when the application object could not
// be made.
constexpr const char* Title = "ぱちすろ \"ベルモラ\"";

void PrintHelp() {
  std::string records;
  try {
    // Finding the path can throw. The help is still printed then, with the reason standing where
    // the path would be.
    records = velmora::SettingsFilePath();
  } catch (const std::exception& e) {
    records = e.what();
  }
  // The two %s under "Files" take the records path and then the data folder, in that order. A
  // literal percent sign added to this text must be doubled.
  std::printf(
      "Usage: velmora [--help] [--version] [--export-history FILE] [--backup-history FILE]\n"
      "\n"
      "Velmora: the pachislot machine \"ベルモラ\" on your desktop. Register under a name in the\n"
      "menu, start a play period and play with the keyboard or the mouse; F1 shows how to play.\n"
      "There are no options for play: each player's options are kept with their records.\n"
      "\n"
      "  --export-history FILE  every player's periods and bonuses as CSV into FILE\n"
      "  --backup-history FILE  a whole copy of the history database into FILE\n"
      "  Both may run while the program plays.\n"
      "\n"
      "Keys in the machine window:\n"
      "  Space                  pull the lever: bet and start the reels (or click the lever)\n"
      "  B, N, M                stop the left, middle, right reel (or click a stop button)\n"
      "  A                      auto play on or off\n"
      "  S                      mouse assist on or off: after a click the pointer moves on\n"
      "  V                      fold or unfold the data panel (or click the DATA button)\n"
      "  D                      the data window beside the machine, open or closed\n"
      "  F                      in practice: fast-forward to the next BIG or REG (Esc stops it)\n"
      "  P                      in practice: the diagnostic panel shown or hidden\n"
      "  F1                     the help page, in the browser\n"
      "  Esc                    back to the menu (after a question)\n"
      "  Ctrl+Plus, Ctrl+Minus  the windows larger or smaller (kept for the next start)\n"
      "  F11, Alt+Enter         the machine full screen, or back in its window\n"
      "  The right mouse button opens the machine's menu; the left one drags the window.\n"
      "\n"
      "Keys in the menu window:\n"
      "  Up, Down               select a player (or click a row number)\n"
      "  Enter                  register the name typed into an empty row\n"
      "  Space                  start a play period for the selected player\n"
      "  P                      practise with the selected player: the setting 1 to 6 or hidden,\n"
      "                         from 777 coins, the record left as it is\n"
      "  Del                    delete the selected registration (after a question)\n"
      "  Esc                    end the program (after a question)\n"
      "  Ctrl+Plus, Ctrl+Minus  the windows larger or smaller\n"
      "  The right mouse button opens a menu: the menu's music on or off (in the machine's\n"
      "  menu too; for every player, kept for the next start).\n"
      "\n"
      "Game pad buttons, as the keys in brackets:\n"
      "  A, Start               pull the lever (Space); in the menu, start a play period\n"
      "  X, Y, B                stop the left, middle, right reel (B, N, M)\n"
      "  Left, Up, Right        the d-pad: stop the left, middle, right reel (B, N, M)\n"
      "  LB, RB                 auto play on or off (A)\n"
      "  Back                   back to the menu, after a question (Esc)\n"
      "  Up, Down               the d-pad in the menu: select a player\n"
      "  A question box takes A or Start for the chosen answer, B for no.\n"
      "\n"
      "Files:\n"
      "  %s\n"
      "      the five player records and each player's options (Shift-JIS text); copy it to\n"
      "      keep a backup. A Velmora.ini beside the program is taken over once, when there\n"
      "      is none here yet.\n"
      "  VelmoraHistory.sqlite beside it\n"
      "      every play period of every player, its bonuses and its coin graph (SQLite).\n"
      "  %s\n"
      "      the sounds and the help page.\n"
      "\n"
      "Environment:\n"
      "  XDG_DATA_HOME    the folder for user data (default ~/.local/share); the records are\n"
      "                   kept in velmora/ inside it\n"
      "  SDL_VIDEODRIVER  the window system, e.g. x11 or wayland (default: the first that works)\n"
      "  SDL_AUDIODRIVER  the sound output, e.g. pulseaudio, pipewire or alsa (default: the\n"
      "                   first that works); disk writes it to a file, dummy plays in silence\n"
      "  SDL_GAMECONTROLLERCONFIG\n"
      "                   the buttons of game pads SDL does not know, in SDL's mapping format\n",
      records.c_str(), velmora::DataFolder().c_str());
}

// The history exported or backed up, for --export-history and --backup-history: the exit status.
int WriteHistoryOut(const char* option, const char* target) {
#if VELMORA_HISTORY
  using namespace velmora;
  // The history file is found from the settings file's path alone. No claim is taken on the
  // settings file and no window is made, so this can run beside a playing copy.
  const std::string history = HistoryPathBeside(SettingsFilePath());
  // TakeCommandLine passes only the two history options, so whatever is not the export is the
  // backup.
  const bool csv = std::strcmp(option, "--export-history") == 0;
  // Both functions return a value only on failure, holding the reason; an empty result is success.
  if (const auto failed = csv ? ExportHistoryFile(history, target) : BackUpHistoryFile(history, target)) {
    std::fprintf(stderr, "velmora: %s\n", failed->c_str());
    return 1;
  }
  return 0;
#else
  // A build without history still recognises the option, but ends with 2, the status it also gives
  // for an unknown one.
  std::fprintf(stderr, "velmora: %s: this build keeps no history (%s)\n", option, target);
  return 2;
#endif
}

// Nothing for the command line to do: play. Otherwise the exit status to end with.
std::optional<int> TakeCommandLine(int argc, char** argv) {
  // Every branch in the loop returns, so the first argument decides: "--version --help" prints the
  // version only. Without arguments the loop is skipped and play begins.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("velmora %s\n", VELMORA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--export-history") == 0 || std::strcmp(argv[i], "--backup-history") == 0) {
      // The file name must follow the option. With "--export-history" alone argc is 2 and i is 1,
      // so i + 1 reaches argc and the message is given instead of reading past the last argument.
      if (i + 1 >= argc) {
        std::fprintf(stderr, "velmora: %s needs the file to write\n", argv[i]);
        return 2;
      }
      return WriteHistoryOut(argv[i], argv[i + 1]);
    }
    std::fprintf(stderr, "velmora: unknown option '%s' (velmora --help lists what there is)\n", argv[i]);
    return 2;
  }
  // An empty result means play; it differs from 0, which means the work is done and the program
  // ends in good order.
  return std::nullopt;
}

// Runs one session from the fonts to the last save. The order of the locals matters: they are
// destroyed in reverse, so the claim on the settings file, made before the settings and the
// window, is still held while the window saves the records.
int Play(velmora::TApplication& application) {
  using namespace velmora;
  RequireFonts();
  const std::string iniPath = SettingsFilePath();
  const SettingsFileClaim claim(iniPath, SettingsFileBesideProgram());
  // Asked before the file is read, so a refused start neither loads the records nor makes a
  // window.
  if (!MayStartOnTheRecords(application, claim, iniPath)) return 1;

  // The file is read once, here: the windows' scale now, the places and the records as the
  // windows are made.
  auto settings = std::make_unique<SettingsAtStart>(iniPath);
  // Must come before the next step, which moves the settings into the window and leaves this
  // pointer null. It also has the scale in place before the window is made.
  application.SetScale(ScaleAtStart(settings->File()));

  auto form1 = std::make_unique<TForm1>(std::move(settings));
  // The application gets a plain pointer; form1 here remains the owner.
  application.MainForm = form1.get();
  // The handler refers to the local form1, so it may only be called while that holds a window. It
  // is therefore taken off again before the reset below.
  application.OnCloseRequest = [&form1] { form1->CloseRequested(); };
  application.Run();
  application.OnCloseRequest = nullptr;
  form1.reset();  // the menu window saves the records here, and says so if it cannot
  // Read only after the reset, since a failed save there has to show in the exit status.
  return application.ExitCode;
}

}  // namespace

// Handles the command line before the application exists, so the help, the version and the history
// export need no display. Failures of start-up or play that arrive as exceptions end in the one
// handler below with status 1.
int main(int argc, char** argv) {
  using namespace velmora;
  // The test is whether there is a status, not whether it is nonzero: --help gives 0 and still
  // ends the program here.
  if (const auto status = TakeCommandLine(argc, argv)) return *status;
  // Declared outside the try block, so an application that was made is still alive when the
  // handler shows its box. Play's window is gone by then, destroyed as the exception left Play.
  std::unique_ptr<TApplication> application;
  try {
    application = std::make_unique<TApplication>();
    application->Title = Title;
    // Keeps the machine window hidden behind the menu; starting a period or practice sets this to
    // true and shows it.
    application->ShowMainForm = false;
    return Play(*application);
  } catch (const std::exception& e) {
    // Written to the terminal first, so the reason is there even if no box can be shown.
    std::fprintf(stderr, "velmora: %s\n", e.what());
    ShowFatalError(Title, e.what());
    return 1;
  }
}
