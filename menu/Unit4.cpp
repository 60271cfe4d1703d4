#include "menu/Unit4.h"

#include <algorithm>
#include <string>

#include "machine/MachineState.h"
#include "menu/Members.h"
#include "menu/SettingsFile.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Screen.h"

namespace velmora {

TForm4* Form4 = nullptr;

namespace {

// A game pad's buttons in the menu: the d-pad chooses a player, A or Start starts the period.
WORD MenuKeyOfPadButton(TPadButton button) {
  switch (button) {
    case TPadButton::DpadUp: return VK_UP;
    case TPadButton::DpadDown: return VK_DOWN;
    case TPadButton::A:
    case TPadButton::Start: return VK_SPACE;
    default: return 0;
  }
}

constexpr int ClientWidth = 493, ClientHeight = 304;
constexpr TColor MayPlayColor = RGB(40, 72, 162);
constexpr TColor FinishedColor = RGB(218, 34, 103);
constexpr TColor StartColor = RGB(255, 140, 0), DeleteColor = RGB(50, 149, 72), EndColor = RGB(234, 90, 103);
constexpr TColor PracticeColor = RGB(52, 101, 196);
constexpr WORD PracticeKey = 'P';
constexpr char32_t Enter = 13, Escape = 27;

// Top of row k's labels and fields; the row numbers stand one pixel lower.
constexpr int Row(int k) { return 96 + 28 * k; }

// The digit positions each number box holds in its face, a minus sign taking one: coins,
// plays, BIG and REG as many as the machine's counters of them have; rounds two, as a
// player ends at 99; three for the last setting.
constexpr int RoundPositions = 2, CoinPositions = 4, PlayPositions = 4, BonusPositions = 2, SettingPositions = 3;

// A number as a box of that many positions shows it: whole when it fits, else the nearest
// number that does (all nines, or a minus and nines), as the machine's counters cap theirs.
std::string BoxedNumber(std::int32_t value, int positions) {
  std::int32_t most = 9;
  for (int p = 1; p < positions; ++p) most = most * 10 + 9;
  return std::to_string(std::clamp(value, -(most / 10), most));
}

// "ＭＳ ゴシック" is the fixed face, "ＭＳ Ｐゴシック" the proportional one.
constexpr TFont Fixed(int size, TColor color) { return TFont{FontFace::Fixed, size, color}; }
constexpr TFont Proportional(int size, TColor color) { return TFont{FontFace::Proportional, size, color}; }

void SetUpHeader(TLabel& label, const char* text, TAlignment alignment = TAlignment::taLeftJustify) {
  label.SetCaption(text);
  label.SetAlignment(alignment);
  label.SetFont(Proportional(13, clWhite));
  label.SetTransparent(true);
}

}  // namespace

TForm4::TForm4(TComponent* owner, MenuOwner& menuOwner, const TIniFile& settings)
    : TForm(owner, ClientWidth, ClientHeight, TBorderStyle::bsSingle),
      Label32(this, 94, 8, 337, 55),  // its widest line centred between the two pictures, clear of both
      Label1(this, 15, 76, 29, 13), Label2(this, 56, 76, 137, 13), Label3(this, 204, 76, 30, 13),
      Label4(this, 248, 76, 40, 13), Label5(this, 300, 76, 47, 13), Label6(this, 427, 76, 52, 13),
      Label43(this, 360, 76, 20, 13), Label44(this, 394, 76, 24, 13),
      Label7(this, 17, Row(0) + 1, 24, 22), Label8(this, 17, Row(1) + 1, 24, 22), Label9(this, 17, Row(2) + 1, 24, 22),
      Label10(this, 17, Row(3) + 1, 24, 22), Label11(this, 17, Row(4) + 1, 24, 22),
      Label12(this, 208, Row(0), 22, 24), Label13(this, 208, Row(1), 22, 24), Label14(this, 208, Row(2), 22, 24),
      Label15(this, 208, Row(3), 22, 24), Label16(this, 208, Row(4), 22, 24),
      Label17(this, 247, Row(0), 41, 24), Label18(this, 247, Row(1), 41, 24), Label19(this, 247, Row(2), 41, 24),
      Label20(this, 247, Row(3), 41, 24), Label21(this, 247, Row(4), 41, 24),
      Label22(this, 304, Row(0), 41, 24), Label23(this, 304, Row(1), 41, 24), Label24(this, 304, Row(2), 41, 24),
      Label25(this, 304, Row(3), 41, 24), Label26(this, 304, Row(4), 41, 24),
      Label33(this, 360, Row(0), 22, 24), Label34(this, 360, Row(1), 22, 24), Label35(this, 360, Row(2), 22, 24),
      Label36(this, 360, Row(3), 22, 24), Label37(this, 360, Row(4), 22, 24),
      Label38(this, 396, Row(0), 22, 24), Label39(this, 396, Row(1), 22, 24), Label40(this, 396, Row(2), 22, 24),
      Label41(this, 396, Row(3), 22, 24), Label42(this, 396, Row(4), 22, 24),
      Label27(this, 433, Row(0), 38, 24), Label28(this, 433, Row(1), 38, 24), Label29(this, 433, Row(2), 38, 24),
      Label30(this, 433, Row(3), 38, 24), Label31(this, 433, Row(4), 38, 24),
      Label45(this, 56, Row(0), 137, 22), Label46(this, 56, Row(1), 137, 22), Label47(this, 56, Row(2), 137, 22),
      Label48(this, 56, Row(3), 137, 22), Label49(this, 56, Row(4), 137, 22),
      Edit1(this, 56, Row(0), 137, 22), Edit2(this, 56, Row(1), 137, 22), Edit3(this, 56, Row(2), 137, 22),
      Edit4(this, 56, Row(3), 137, 22), Edit5(this, 56, Row(4), 137, 22),
      // The start button gives the practice button the right of its old width.
      Panel1(this, 16, 252, 146, 41), Panel2(this, 232, 252, 121, 41), Panel3(this, 356, 252, 121, 41),
      Panel4(this, 165, 252, 64, 41), PopupMenu1(this), music(this, "メニューの音楽を鳴らす"), PracticeMenu(this),
      practiceHidden(this, "設定を隠す"),
      rowNumbers_{&Label7, &Label8, &Label9, &Label10, &Label11},
      rounds_{&Label12, &Label13, &Label14, &Label15, &Label16},
      coins_{&Label17, &Label18, &Label19, &Label20, &Label21},
      plays_{&Label22, &Label23, &Label24, &Label25, &Label26},
      bigs_{&Label33, &Label34, &Label35, &Label36, &Label37},
      regs_{&Label38, &Label39, &Label40, &Label41, &Label42},
      lanks_{&Label27, &Label28, &Label29, &Label30, &Label31},
      names_{&Label45, &Label46, &Label47, &Label48, &Label49},
      edits_{&Edit1, &Edit2, &Edit3, &Edit4, &Edit5},
      owner_(menuOwner),
      settings_(settings) {
  Form4 = this;
  SetCaption("//メニュー  ( ぱちすろ\"ベルモラ\" Version 1.0)");
  SetColor(clSilver);
  SetUpControls();
  OnPaint = [this](TObject* s) { FormPaint(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  PadKey = MenuKeyOfPadButton;
  OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
  FormCreate(this);
  Show();  // the window is visible from its creation
  if (settings_.TooLarge()) TellTheFileIsLeftAlone();
}

void TForm4::TellTheFileIsLeftAlone() {
  const std::string limit = std::to_string(TIniFile::SizeLimit / (1024 * 1024)) + " MB";
  Application->MessageBox("プレーヤー記録のファイルが大きすぎるため、読み込みませんでした（上限 " + limit +
                              "）。\n\n今回は初期状態で始めます。このファイルはそのまま残し、今回の記録は保存しません。\n" +
                              settings_.FileName(),
                          Application->Title, MB_OK | MB_ICONWARNING);
}

TForm4::~TForm4() {
  try {
    FormDestroy(this);
  } catch (const std::exception& e) {
    // The records could not be saved: the player is told while the window is still there,
    // and the program ends with a failure.
    if (Application) {
      Application->ShowException(e);
      Application->ExitCode = 1;
    }
  }
  if (Form4 == this) Form4 = nullptr;
}

std::array<TLabel*, 6> TForm4::NumberLabels(int k) const {
  const auto i = static_cast<std::size_t>(k);
  return {rounds_[i], coins_[i], plays_[i], bigs_[i], regs_[i], lanks_[i]};
}

void TForm4::SetUpControls() {
  Label32.SetCaption(
      "｢選択｣をクリックか↑↓でプレーヤーを選択してください。\n"
      "名前入力 は｢ENTER｣で決定。\n"
      "｢登録削除｣ボタンを押すか｢DEL｣でクリアーします。\n"
      "ゲームは｢ゲーム開始｣ボタンを押すか｢SPACE｣で開始。");
  Label32.SetWordWrap(true);
  Label32.SetFont(Proportional(13, clYellow));
  Label32.SetTransparent(true);

  SetUpHeader(Label1, "選択", TAlignment::taCenter);
  SetUpHeader(Label2, "プレーヤー名", TAlignment::taCenter);
  SetUpHeader(Label3, "回数", TAlignment::taCenter);
  SetUpHeader(Label4, "コイン", TAlignment::taCenter);
  SetUpHeader(Label5, "プレー数", TAlignment::taCenter);
  SetUpHeader(Label6, "前回設定", TAlignment::taCenter);
  SetUpHeader(Label43, "BIG");
  SetUpHeader(Label44, "REG");
  Label43.SetAutoSize(true);  // as wide as the face draws the caption
  Label44.SetAutoSize(true);

  for (int k = 0; k < 5; ++k) {
    const auto i = static_cast<std::size_t>(k);
    TLabel& number = *rowNumbers_[i];
    number.SetCaption(std::to_string(k + 1));
    number.SetAlignment(TAlignment::taCenter);
    number.SetLayout(TTextLayout::tlCenter);
    number.SetFont(Fixed(19, clWhite));
    number.SetColor(clNavy);
    number.Tag = k;
    number.OnClick = [this](TObject* s) { Label7Click(s); };
    number.OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Label7MouseMove(s, sh, x, y); };

    // BIG and REG too are set in the fixed face: two of the proportional face's digits are
    // wider than their 22-pixel boxes.
    for (TLabel* label : NumberLabels(k)) {
      label->SetFont(Fixed(19, clWhite));
      label->SetAlignment(TAlignment::taRightJustify);
      label->SetLayout(TTextLayout::tlCenter);
    }
    lanks_[i]->SetAlignment(TAlignment::taCenter);

    names_[i]->SetFont(Fixed(16, clYellow));
    names_[i]->SetLayout(TTextLayout::tlCenter);
    names_[i]->Hide();

    TEdit& edit = *edits_[i];
    edit.SetColor(clBlack);
    edit.SetFont(Fixed(16, clYellow));
    edit.SetMaxLength(NameByteLimit);
    edit.Tag = k;
    edit.OnKeyPress = [this](TObject* s, char32_t& key) { Edit1KeyPress(s, key); };
  }

  const struct {
    TPanel& panel;
    const char* caption;
    TColor color;
    void (TForm4::*click)(TObject*);
  } buttons[] = {{Panel1, "ゲーム開始(SPACE)", StartColor, &TForm4::Panel1Click},
                 {Panel2, "登録削除 (DEL)", DeleteColor, &TForm4::Panel2Click},
                 {Panel3, "終了 (ESC)", EndColor, &TForm4::Panel3Click},
                 {Panel4, "練習(P)", PracticeColor, &TForm4::Panel4Click}};
  for (const auto& b : buttons) {
    b.panel.SetCaption(b.caption);
    b.panel.SetColor(b.color);
    b.panel.SetFont(Proportional(15, clWhite));
    b.panel.SetBevelWidth(3);
    b.panel.OnClick = [this, click = b.click](TObject* s) { (this->*click)(s); };
  }
  Panel1.OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Panel1MouseMove(s, sh, x, y); };
  Panel2.OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Panel2MouseMove(s, sh, x, y); };
  Panel3.OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Panel3MouseMove(s, sh, x, y); };
  Panel4.OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Panel4MouseMove(s, sh, x, y); };

  music.Checked = owner_.MenuMusicOn();
  music.OnClick = [this](TObject*) { owner_.SwitchMenuMusic(); };
  PopupMenu1.Add(&music);
  PopupMenu = &PopupMenu1;

  for (std::int32_t setting = 0; setting < SettingCount; ++setting) {
    TMenuItem& item = practiceSettings[static_cast<std::size_t>(setting)];
    item.Caption = "設定 " + std::to_string(setting + 1);
    item.OnClick = [this, setting](TObject*) { StartPeriod(PracticeRequest{setting}); };
    PracticeMenu.Add(&item);
  }
  practiceHidden.OnClick = [this](TObject*) { StartPeriod(PracticeRequest{std::nullopt}); };
  PracticeMenu.Add(&practiceHidden);
}

// ---------------------------------------------------------------------------------------
// Creation, destruction, repaint

void TForm4::FormCreate(TObject*) {
  WallPicture = std::make_unique<TBitmap>();
  WallPicture->LoadFromResourceName("BitmapWALL");
  Canvas()->Draw(0, 0, *WallPicture);
  IniPath = settings_.FileName();
  ReadMembers(settings_, Members);
  RestorePlace(ReadWindowPlaces(settings_).Menu);
  ShowMembers();
  SelectedMember = 0;
  ShowSelection();
  owner_.PlayMenuMusic();
}

void TForm4::FormDestroy(TObject*) {
  SaveMembers(IniPath, Members);
  WallPicture.reset();
}

void TForm4::FormPaint(TObject*) {
  static constexpr TPoint Tiles[9] = {{0, 0},   {211, 0},   {422, 0},   {0, 115}, {211, 115},
                                      {422, 115}, {0, 230}, {211, 230}, {422, 230}};
  for (const TPoint& p : Tiles) Canvas()->Draw(p.X, p.Y, *WallPicture);
  // Symbols 3 and 4 of the middle reel's lit strip, left and right of the instructions.
  const TCanvas& strip = *owner_.MiddleReelStrip().Canvas();
  Canvas()->CopyRect(Rect(7, 10, 87, 58), strip, Rect(0, 192, 80, 240));
  Canvas()->CopyRect(Rect(407, 10, 487, 58), strip, Rect(0, 240, 80, 288));
  ShowMembers();
}

// ---------------------------------------------------------------------------------------
// The list

void TForm4::ShowSelection() {
  owner_.PlayClick();
  for (TLabel* number : rowNumbers_) number->SetColor(clNavy);
  rowNumbers_[static_cast<std::size_t>(SelectedMember)]->SetColor(clRed);
  ShowMembers();
}

void TForm4::ShowMembers() {
  for (int k = 0; k < MemberCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const TSetMember& m = Members[i];
    TLabel& name = *names_[i];
    TEdit& edit = *edits_[i];
    if (m.Set) {
      const TColor row = MayPlay(m) ? MayPlayColor : FinishedColor;
      name.SetColor(row);
      name.SetFontColor(clYellow);
      for (TLabel* label : NumberLabels(k)) label->SetColor(row);
      rounds_[i]->SetCaption(BoxedNumber(m.Round, RoundPositions));
      coins_[i]->SetCaption(BoxedNumber(m.Coin, CoinPositions));
      plays_[i]->SetCaption(BoxedNumber(m.Play, PlayPositions));
      bigs_[i]->SetCaption(BoxedNumber(m.Big, BonusPositions));
      regs_[i]->SetCaption(BoxedNumber(m.Reg, BonusPositions));
      lanks_[i]->SetCaption(m.Lank == NoSetting ? "-" : BoxedNumber(m.Lank + 1, SettingPositions));
      for (TLabel* label : NumberLabels(k)) label->Show();
      edit.Hide();
      name.Show();
      name.SetCaption(m.Name);
    } else {
      for (TLabel* label : NumberLabels(k)) label->Hide();
      if (k == SelectedMember) {
        edit.SetColor(clNavy);
        edit.SetFontColor(clYellow);
        edit.Show();
        name.Hide();
        edit.SetText("");
        edit.SetFocus();
        edit.SelectAll();
      } else {
        edit.Hide();
        name.Hide();
      }
    }
  }
}

void TForm4::ClearMember() { ResetMember(Members[static_cast<std::size_t>(SelectedMember)]); }

// ---------------------------------------------------------------------------------------
// Keys and the mouse

void TForm4::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (starting_) return;
  if (Key == VK_ESCAPE) AskToEnd();
  if (Key == VK_SPACE) Panel1Click(this);
  if (Key == PracticeKey) Panel4Click(this);
  if (Key == VK_DELETE && Members[static_cast<std::size_t>(SelectedMember)].Set) DeleteMember();
  if (Key == VK_UP) {
    SelectedMember = SelectedMember == 0 ? MemberCount - 1 : SelectedMember - 1;
    ShowSelection();
  }
  if (Key == VK_DOWN) {
    SelectedMember = SelectedMember == MemberCount - 1 ? 0 : SelectedMember + 1;
    ShowSelection();
  }
}

void TForm4::FormMouseMove(TObject*, TShiftState, int, int) { Screen->SetCursor(crDefault); }

void TForm4::Label7Click(TObject* Sender) {
  if (starting_) return;
  SelectedMember = static_cast<TControl*>(Sender)->Tag;
  ShowSelection();
}

void TForm4::Label7MouseMove(TObject*, TShiftState, int, int) { Screen->SetCursor(crPointingHand); }
void TForm4::Panel1MouseMove(TObject*, TShiftState, int, int) { Screen->SetCursor(crPointingHand); }
void TForm4::Panel2MouseMove(TObject*, TShiftState, int, int) { Screen->SetCursor(crPointingHand); }
void TForm4::Panel3MouseMove(TObject*, TShiftState, int, int) { Screen->SetCursor(crPointingHand); }
void TForm4::Panel4MouseMove(TObject*, TShiftState, int, int) { Screen->SetCursor(crPointingHand); }

void TForm4::Edit1KeyPress(TObject* Sender, char32_t& Key) {
  if (Key != Enter && Key != Escape && !Members[static_cast<std::size_t>(SelectedMember)].Set) ClearMember();
  if (Key != Enter) return;
  const auto* edit = static_cast<TEdit*>(Sender);
  const bool registered = edit->Text() != NoPlayerName;
  if (registered) {
    owner_.PlayRegistered();
    TSetMember& m = Members[static_cast<std::size_t>(edit->Tag)];
    m.Name = edit->Text();
    m.Set = true;
  }
  ShowMembers();
  Key = 0;  // ENTER is used up here
  // On disk at once: whatever ends the program next, the new player is kept.
  if (registered) SaveMembers(IniPath, Members);
}

// ---------------------------------------------------------------------------------------
// The three buttons

void TForm4::Panel1Click(TObject*) {
  if (starting_ || !MayPlay(Members[static_cast<std::size_t>(SelectedMember)])) return;
  StartPeriod(std::nullopt);
}

void TForm4::Panel4Click(TObject*) {
  // Practice leaves the record as it is, so a finished player may practise too.
  if (starting_ || !Members[static_cast<std::size_t>(SelectedMember)].Set) return;
  PracticeMenu.Popup(Left() + Panel4.Left, Top() + Panel4.Top + Panel4.Height);
}

void TForm4::StartPeriod(std::optional<PracticeRequest> practice) {
  // A start already under way takes no second request: the period starts once.
  if (starting_) return;
  starting_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{starting_};

  owner_.EndMenuMusic();
  Machine.AutoPlay = 0;
  owner_.PlayStartChime();
  for (int i = 0; i < 250; ++i) {
    Application->ProcessMessages();
    Sleep(3);
  }
  owner_.EndStartChime();
  if (Application->Terminated()) return;  // the program was asked to end during the wait

  Hide();
  if (practice)
    owner_.StartPracticeFor(SelectedMember, practice->Setting);
  else
    owner_.StartPeriodFor(SelectedMember);
}

void TForm4::Panel2Click(TObject*) {
  if (starting_) return;
  if (Members[static_cast<std::size_t>(SelectedMember)].Set) DeleteMember();
}

void TForm4::Panel3Click(TObject*) {
  if (starting_) return;
  AskToEnd();
}

void TForm4::AskToEnd() {
  owner_.PlayClick();
  if (Application->MessageBox("ゲームを終了しますか？", "確認", MB_YESNO | MB_ICONQUESTION) == IDYES) owner_.EndProgram();
}

void TForm4::DeleteMember() {
  owner_.PlayClick();
  const int answer = Application->MessageBox("登録を削除しますか？", "確認", MB_YESNO | MB_ICONQUESTION);
  // Keys typed while the question was open must not act on the menu afterwards.
  Application->DropQueuedKeys(this);
  const std::string name = Members[static_cast<std::size_t>(SelectedMember)].Name;
  if (answer == IDYES) {
    Members[static_cast<std::size_t>(SelectedMember)].Set = false;
    ClearMember();
    ShowMembers();
  }
  // The slot's default options and the records in one save, so that a deleted player stays
  // deleted whatever ends the program next.
  UseDefaultOptions(Machine);
  SaveMembersAndOptions(IniPath, Members, SelectedMember, Machine, MachineWindowOptions{});
  // After the records' save, which a failure to forget the history must not stop.
  if (answer == IDYES) owner_.RegistrationDeleted(SelectedMember, name);
}

void TForm4::SaveAndShowMenu(int member, const MachineWindowOptions& window, PeriodEnd end) {
  owner_.StopPeriodMusic();
  SelectedMember = member;
  if (end == PeriodEnd::RecordUpdated) UpdateMemberAfterPeriod(Members[static_cast<std::size_t>(member)], Machine);
  // The records too, so that whatever ends the program later loses no ended period.
  SaveMembersAndOptions(IniPath, Members, member, Machine, window);
  ShowSelection();
  owner_.PlayMenuMusic();
}

}  // namespace velmora
