#pragma once
// The choice pickers of the load pages (TGKatFormFRA, TGKatFormESP,
// TWindZoneFormITA, TGKatFormITA, TUmgebungFormITA): a fixed dialog of
// word-wrapping buttons in a grid, built from its PickerLayout. A button
// chooses its value and closes the picker with OK; Escape or the close box
// keep the value it was opened with. The focus starts on the button of that
// value, so the arrow keys, Tab and Enter choose as well as the mouse.

#include <QDialog>
#include <vector>

#include "planner/core/project/Captions.h"
#include "planner/core/siteloads/PickerButtons.h"

class QPushButton;

namespace planner::ui {

// The height a picker button needs for its caption: the caption's lines when
// wrapped at 40 characters times the button's current (one-line) height.
int GetButtonZeilenHoehe(const QPushButton* button);

class TPickerForm : public QDialog {
 public:
  TPickerForm(const PickerLayout& shape, int aktuell, const TextSource& texts, QWidget* parent = nullptr);

  // The chosen value; the value it was opened with unless a button was pressed.
  int Gewaehlt() const { return gewaehlt_; }

  // Shows the picker modally, centred on the window of `owner`; the chosen
  // value, or nothing when it was closed without a choice.
  static std::optional<int> Choose(const PickerLayout& shape, int aktuell, const TextSource& texts, QWidget* owner);

 private:
  int gewaehlt_;
  std::vector<QPushButton*> knoepfe_;
};

}  // namespace planner::ui
