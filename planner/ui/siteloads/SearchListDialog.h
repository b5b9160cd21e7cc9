#pragma once
// TSearchListDialog: what the postcode and town search windows share — a
// search edit above a two-column list and an OK/Cancel row, with the keys the
// user expects: Enter in the edit takes the search, Down moves into the list,
// Enter or a double click in the list and OK take the selected line. What a
// key means is asked of the derived window's presenter.

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;
class QTreeWidget;
class QVBoxLayout;

namespace planner::ui {

class TSearchListDialog : public QDialog {
 protected:
  explicit TSearchListDialog(QWidget* owner) : QDialog(owner) {}

  // Appends the search label and edit, the list and the button row to
  // `layout`; the derived window adds what stands above them first.
  void BuildSearchList(QVBoxLayout* layout);
  std::optional<int> SelectedLine() const;

  // What the presenter answers; an answer closes the window with OK.
  virtual std::optional<std::string> EnterInSearch() = 0;
  virtual std::optional<int> LineBelowSearch() const = 0;
  virtual std::optional<std::string> EnterInList(std::optional<int> line) = 0;
  virtual std::optional<std::string> OkClicked(std::optional<int> line) = 0;
  // Called with the answer just before the window closes with OK.
  virtual void Chosen(const std::string&) {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

  QLineEdit* editSearch_ = nullptr;
  QTreeWidget* list_ = nullptr;

 private:
  void Take(const std::optional<std::string>& answer);
};

}  // namespace planner::ui
