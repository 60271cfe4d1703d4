/*
 * Stands between the machine window and the history database, so that callers need none of the
 * database's types to record a period. Games and period limits pass to a recorder that works on
 * one store, while trouble comes back as Japanese text for the player, picked up through the two
 * Take methods. In a build without history the same methods exist and do nothing.
 */
#include "app/PeriodHistory.h"

#if VELMORA_HISTORY
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#endif

#include <stdexcept>
#include <utility>

namespace velmora {

#if VELMORA_HISTORY

namespace {

// Only states the player should know of give a text. A usable or newly made file gives none.
std::optional<std::string> NoticeOf(const HistoryOpening& opening) {
  using Found = HistoryOpening::Found;
  const std::string file = std::string("成績の履歴ファイル (") + HistoryFileName + ") ";
  switch (opening.State) {
    case Found::MovedAside:
      return file + "は使えませんでした (" + opening.Reason + ")。\n\n元のファイルは次の名前で残し、新しい履歴を始めます。\n" +
             opening.AsidePath;
    case Found::Newer:
      return file + "は新しい版のものです。\n\nファイルはそのまま残し、この版では履歴を残さずに遊びます。";
    case Found::Unusable:
      return file + "を開けませんでした (" + opening.Reason + ")。\n\n履歴を残さずに遊びます。";
    case Found::Usable:
    case Found::New:
      break;
  }
  return std::nullopt;
}

}  // namespace

// The store must stay declared before the recorder, which is built on it and has to be destroyed
// first.
struct PeriodHistory::Kept {
  explicit Kept(const std::string& path) : store(path), recorder(store) {}
  HistoryStore store;
  HistoryRecorder recorder;
};

// The notice is read through kept_, so kept_ has to be initialised first; the order of the members
// in the class decides that, not the order here.
PeriodHistory::PeriodHistory(const std::string& recordsPath)
    : kept_(std::make_unique<Kept>(HistoryPathBeside(recordsPath))), openingNotice_(NoticeOf(kept_->store.Opening())) {}

std::optional<std::string> PeriodHistory::TakeWriteFault() {
  const std::optional<std::string> fault = kept_->recorder.TakeFault();
  if (!fault) return std::nullopt;
  return "成績の履歴を書き込めませんでした (" + *fault + ")。\n\nこのプレイの履歴は残りませんが、遊び続けられます。";
}

void PeriodHistory::BeginPeriod(int slot, const std::string& name, bool practice) {
  kept_->recorder.BeginPeriod({slot, name}, practice);
}

void PeriodHistory::CountGame(const GameRecord& game) { kept_->recorder.CountGame(game); }

void PeriodHistory::WritePending() { kept_->recorder.WritePending(); }

void PeriodHistory::BeginBatch() { kept_->recorder.BeginBatch(); }

void PeriodHistory::EndBatch() { kept_->recorder.EndBatch(); }


void PeriodHistory::EndPeriod(std::int32_t setting) { kept_->recorder.EndPeriod(setting); }

void PeriodHistory::ForgetPlayer(int slot, const std::string& name) {
  // With no open database there is nothing to delete, and this is not an error.
  if (!kept_->store.Opened()) return;
  try {
    kept_->store.ForgetPlayer({slot, name});
  } catch (const HistoryError& e) {
    // Rethrown as a standard exception, so callers can catch it without knowing HistoryError.
    throw std::runtime_error(std::string("成績の履歴を消せませんでした (") + e.what() + ")");
  }
}

// Null when the database is not open, so callers must test it. The store still belongs to this
// object.
const HistoryStore* PeriodHistory::Store() const { return kept_->store.Opened() ? &kept_->store : nullptr; }

#else

// Empty, but it must be a complete type for the destructor below to compile.
struct PeriodHistory::Kept {};
PeriodHistory::PeriodHistory(const std::string&) {}
std::optional<std::string> PeriodHistory::TakeWriteFault() { return std::nullopt; }
void PeriodHistory::BeginPeriod(int, const std::string&, bool) {}
void PeriodHistory::CountGame(const GameRecord&) {}
void PeriodHistory::WritePending() {}
void PeriodHistory::BeginBatch() {}
void PeriodHistory::EndBatch() {}
void PeriodHistory::EndPeriod(std::int32_t) {}
void PeriodHistory::ForgetPlayer(int, const std::string&) {}
const HistoryStore* PeriodHistory::Store() const { return nullptr; }

#endif

PeriodHistory::~PeriodHistory() = default;

// Hands the notice out once; later calls return nothing.
std::optional<std::string> PeriodHistory::TakeOpeningNotice() { return std::exchange(openingNotice_, std::nullopt); }

}  // namespace velmora
