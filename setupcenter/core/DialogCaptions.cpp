/*
 * Keeps the caption tables in one static object handed out by reference, so a rewrite shows
 * wherever they are read next, and picks default and Escape buttons by walking fixed priority
 * lists.
 */
#include "setupcenter/core/DialogCaptions.h"

namespace setupcenter {

int ModalResultOf(TMsgDlgBtn button) {
  // Indexed by the enumerator value, so it must keep the order of TMsgDlgBtn: mbOK is 2 and gives
  // 1.
  static constexpr int results[kButtonCount] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0, 11};
  return results[int(button)];
}

TDialogCaptionTables DefaultDialogCaptions() {
  return {{"Warnung", "Fehler", "Informationen", "Bestätigen", ""},
          {"&Ja", "&Nein", "OK", "Abbrechen", "&Abbrechen", "&Wiederholen", "&Ignorieren", "&Alle", "&Alle Nein",
           "A&lle Ja", "&Hilfe", "S&chließen"}};
}

TDialogCaptionTables& DialogCaptions() {
  static TDialogCaptionTables tables = DefaultDialogCaptions();
  return tables;
}

std::optional<TMsgDlgBtn> DefaultButtonOf(TMsgDlgButtons buttons) {
  for (TMsgDlgBtn b : {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes, TMsgDlgBtn::mbRetry})
    if (Has(buttons, b)) return b;
  return std::nullopt;
}

std::optional<TMsgDlgBtn> CancelButtonOf(TMsgDlgButtons buttons) {
  for (TMsgDlgBtn b : {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK})
    if (Has(buttons, b)) return b;
  return std::nullopt;
}

}  // namespace setupcenter
