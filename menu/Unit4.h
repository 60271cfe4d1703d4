#pragma once
// The menu window: the five player slots with their counters. Here the user selects a
// slot, registers a name in an empty one, deletes a registration, starts a play period for
// the selected player or ends the program. It reads the records when it is created, saves
// them at every registration and deletion and at the end of every play period, and once
// more when it is destroyed. What it asks of the machine window goes through MenuOwner.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "machine/RuleConstants.h"
#include "menu/Members.h"
#include "menu/MenuOwner.h"
#include "platform/Bitmap.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/MenuItem.h"
#include "platform/Panel.h"
#include "platform/PopupMenu.h"

namespace velmora {

class TIniFile;

class TForm4 : public TForm {
 public:
  // The records come from the settings file as read at start, which the owner keeps while
  // the window lives. One over the size limit is named in a box once the window is up. The
  // menu owner hears what the player asks; it outlives the window.
  TForm4(TComponent* owner, MenuOwner& menuOwner, const TIniFile& settings);
  // Writes the records (FormDestroy); an error writing them is shown in the error box and
  // makes the program's exit status 1.
  ~TForm4() override;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormPaint(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Label7Click(TObject* Sender);
  void Label7MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Edit1KeyPress(TObject* Sender, char32_t& Key);
  void Panel1Click(TObject* Sender);
  void Panel2Click(TObject* Sender);
  void Panel3Click(TObject* Sender);
  void Panel1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Panel2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Panel3MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  // The practice button (or P): the chooser of the setting opens at it, for a registered
  // player, finished or not; choosing starts the practice period.
  void Panel4Click(TObject* Sender);
  void Panel4MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

  void ShowSelection();
  void ShowMembers();
  void ClearMember();
  void DeleteMember();
  // Called by every end of a play period, after the window is shown again, with the slot the
  // period was played for and the machine window's options at its end: its record takes the
  // period's results, and its row is selected.
  void SaveAndShowMenu(int member, const MachineWindowOptions& window, PeriodEnd end = PeriodEnd::RecordUpdated);

  std::unique_ptr<TBitmap> WallPicture;
  // The settings file the records are read from and saved to, built when the window is created.
  std::string IniPath;

  // Declared bottom to top: later controls are drawn over earlier ones.
  TLabel Label32;                                             // instructions
  TLabel Label1, Label2, Label3, Label4, Label5, Label6;      // column headers
  TLabel Label43, Label44;                                    // "BIG", "REG"
  TLabel Label7, Label8, Label9, Label10, Label11;            // row numbers
  TLabel Label12, Label13, Label14, Label15, Label16;         // rounds
  TLabel Label17, Label18, Label19, Label20, Label21;         // coins
  TLabel Label22, Label23, Label24, Label25, Label26;         // plays
  TLabel Label33, Label34, Label35, Label36, Label37;         // BIG
  TLabel Label38, Label39, Label40, Label41, Label42;         // REG
  TLabel Label27, Label28, Label29, Label30, Label31;         // last setting
  TLabel Label45, Label46, Label47, Label48, Label49;         // registered names
  TEdit Edit1, Edit2, Edit3, Edit4, Edit5;                    // name entry
  TPanel Panel1, Panel2, Panel3;                              // start, delete, end
  TPanel Panel4;                                              // practice
  // The right-click menu: the menu music's switch (the machine window's menu has it too).
  TPopupMenu PopupMenu1;
  TMenuItem music;
  // The practice button's chooser: settings 1 to 6, or the setting drawn and kept hidden.
  TPopupMenu PracticeMenu;
  std::array<TMenuItem, SettingCount> practiceSettings;
  TMenuItem practiceHidden;

 private:
  void SetUpControls();
  void TellTheFileIsLeftAlone();
  void AskToEnd();
  // The start of a period (a practice period when asked with its setting choice): the menu's
  // music and chime, its wait, then the owner starts it for the selected player.
  struct PracticeRequest {
    std::optional<std::int32_t> Setting;
  };
  void StartPeriod(std::optional<PracticeRequest> practice);
  // The six number labels of a row.
  std::array<TLabel*, 6> NumberLabels(int row) const;

  std::array<TLabel*, 5> rowNumbers_, rounds_, coins_, plays_, bigs_, regs_, lanks_, names_;
  std::array<TEdit*, 5> edits_;
  MenuOwner& owner_;
  const TIniFile& settings_;
  bool starting_ = false;  // a play period is being started: the menu takes no more requests
};

extern TForm4* Form4;

}  // namespace velmora
