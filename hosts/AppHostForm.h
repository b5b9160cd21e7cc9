#pragma once
// TNewAppHostForm: the window of RoofPlanHost. It hosts the planner control
// CoXForm over its client area, with the "Update" button below it, hands the
// control the user's language and a project file named on the command line.

#include <QWidget>

#include <functional>
#include <string>

#include "planner/ui/shell/ICoXForm.h"
#include "platform/Registry.h"

class QLabel;
class QPushButton;

namespace hosts {

class TNewAppHostForm : public QWidget {
  Q_OBJECT
 public:
  // Yes/No questions of the update decisions; true for Yes.
  using Question = std::function<bool(const std::string& text)>;

  // `arguments`: the program's command line, the program first. Without
  // `ask` the questions are the message dialogs.
  TNewAppHostForm(platform::Registry& registry, const QStringList& arguments, Question ask = {});
  ~TNewAppHostForm() override;

  planner::ICoXForm* Control() const { return control_.Get(); }
  QWidget* ControlWidget() const { return controlWidget_; }
  QPushButton* btnUpdate() const { return update_; }
  int32_t Language() const { return language_; }
  // The error of a failed start step, shown to the user; empty when none.
  // The window then shows it in place of the control, with a button that
  // ends the program, and once the window has been painted also in an error box.
  const QString& StartError() const { return startError_; }
  QLabel* lblStartError() const { return errorLabel_; }
  QPushButton* btnQuit() const { return quit_; }
  // Whether the start decided to update (SetupHost starts when the window shows).
  bool UpdateWanted() const { return updateWanted_; }
  // Starts SetupHost beside this program and closes the window; without it
  // says so and stays. The folder of the program is given for tests.
  bool btnUpdateClick(const QString& programFolder = {});

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate(platform::Registry& registry, const QStringList& arguments);
  void ShowStartErrorInWindow();
  void ShowStartErrorBox(int attemptsLeft);
  bool Ask(const std::string& text);

  platform::com::ComPtr<planner::ICoXForm> control_;
  QWidget* controlWidget_ = nullptr;
  QPushButton* update_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QPushButton* quit_ = nullptr;
  int32_t language_ = 0;
  QString startError_;
  platform::Registry* registry_;
  Question ask_;
  bool updateWanted_ = false;
  bool shownOnce_ = false;
};

// The window title by language number; "NewAppHostForm" outside 0 to 4.
QString HostTitle(int32_t language);

}  // namespace hosts
