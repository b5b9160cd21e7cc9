#pragma once
// The setup control's about box: its name in bold, the maker below it and an
// OK button that also answers Escape.

#include <QDialog>

class QLabel;
class QPushButton;

namespace setupcenter {

class TDLCSetupXAbout : public QDialog {
 public:
  explicit TDLCSetupXAbout(QWidget* parent = nullptr);
  QLabel* lblName() const { return name_; }
  QLabel* lblNotice() const { return notice_; }
  QPushButton* btnOK() const { return ok_; }

 protected:
  // Escape closes with OK, as the button is default and cancel at once.
  void reject() override { accept(); }

 private:
  QLabel *name_, *notice_;
  QPushButton* ok_;
};

}  // namespace setupcenter
