#pragma once
// The captions of the message dialogs: one title per dialog kind and one
// caption per button. They start with the platform's German texts; the setup
// language rewrites them whenever it changes (SetupLang.h). The dialogs of
// setupcenter/ui read them, and so does every test that asks which button a
// dialog shows, takes as default or answers on Escape.

#include <array>
#include <optional>
#include <string>

namespace setupcenter {

enum class TMsgDlgType { mtWarning = 0, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order the dialogs show them.
enum class TMsgDlgBtn { mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
inline constexpr int kButtonCount = 12;

using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons Buttons(TMsgDlgBtn b) { return 1u << int(b); }
constexpr TMsgDlgButtons operator|(TMsgDlgBtn a, TMsgDlgBtn b) { return Buttons(a) | Buttons(b); }
constexpr TMsgDlgButtons operator|(TMsgDlgButtons a, TMsgDlgBtn b) { return a | Buttons(b); }
constexpr bool Has(TMsgDlgButtons set, TMsgDlgBtn b) { return (set & Buttons(b)) != 0; }

// Modal results of the buttons (mrYes 6, mrNo 7, ...; Help 0).
int ModalResultOf(TMsgDlgBtn button);

struct TDialogCaptionTables {
  std::array<std::string, 5> Captions;
  std::array<std::string, kButtonCount> ButtonCaptions;
};

// The tables of this process.
TDialogCaptionTables& DialogCaptions();
// The start values (German).
TDialogCaptionTables DefaultDialogCaptions();

// OK when requested, else Yes, else Retry.
std::optional<TMsgDlgBtn> DefaultButtonOf(TMsgDlgButtons buttons);
// The button Escape presses: Cancel when requested, else No, else OK.
std::optional<TMsgDlgBtn> CancelButtonOf(TMsgDlgButtons buttons);

}  // namespace setupcenter
