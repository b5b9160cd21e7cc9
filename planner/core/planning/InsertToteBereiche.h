#pragma once
// The dead-area dialog without widgets: the kind (roof window, chimney,
// dormer, user-defined) and the size in metres of an obstacle, its limits,
// the captions, and what OK and Delete fire. The roof view fills it before
// showing it and reads it in its handlers; the Qt dialog only mirrors it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace languages {
class TLangList;
}

namespace planner::planning {

struct TInsertToteBereicheTexte {
  std::string Caption, Typ, Masse, Breite, Hoehe;
  std::string Dachfenster, Schornstein, Gaube, Custom;
  std::string Ok, Loeschen, Abbrechen;
};
TInsertToteBereicheTexte InsertToteBereicheTexte(const languages::TLangList& texte);

class TInsertToteBereichePresenter {
 public:
  // Kind of the checked radio button (1 to 4); 3, the roof window, at start;
  // 0 when none is checked.
  int32_t Art = 3;
  // Width along the eave and length along the slope, m, with their limits.
  double Breite = 0.0;
  double Laenge = 0.0;
  double MinBreite = 0.0, MaxBreite = 0.0;
  double MinLaenge = 0.0, MaxLaenge = 0.0;
  static constexpr int kNachkommastellen = 1;
  static constexpr const char* kEinheit = " m";

  std::function<void(void* sender)> OnInsert;
  std::function<void(void* sender)> OnApply;
  std::function<void(void* sender)> OnDelete;

  // OK: OnInsert, then OnApply, each only when assigned.
  void Ok();
  // Delete: OnDelete; true when there is none and the dialog just closes.
  bool Loeschen();
  // A value typed into an edit, kept within its limits.
  void SetzeBreite(double m);
  void SetzeLaenge(double m);
};

// The dialog as the roof view shows it: the GUI puts a Qt dialog behind it,
// tests a fake. It reads the presenter when shown and writes the controls'
// values back before it calls the presenter's Ok or Loeschen.
class TToterBereichDialog {
 public:
  virtual ~TToterBereichDialog() = default;
  // Shown centred on the main form, or at the mouse cursor (editing); the
  // width edit takes the focus.
  virtual void Zeige(bool amMauszeiger) = 0;
  virtual void Verberge() = 0;
};
using TToterBereichDialogFabrik =
    std::function<std::unique_ptr<TToterBereichDialog>(TInsertToteBereichePresenter& presenter)>;

}  // namespace planner::planning
