#pragma once
// TfrmLog: the calculation log's viewer, a memo with the log's lines and a
// close button (result 11).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace planner::ui {

class TfrmLog : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmLog(QWidget* parent = nullptr);
  QPlainTextEdit* mmoLog() const { return memo_; }
  QPushButton* btnClose() const { return close_; }

 private:
  QPlainTextEdit* memo_;
  QPushButton* close_;
};

}  // namespace planner::ui
