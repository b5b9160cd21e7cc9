#pragma once
// The project info page (TProjektInfoForm): the form over ProjektInfoPresenter.
// The main window creates it, calls Initialize with its tab sheet and the
// project's info section, and sets the presenter's OnChange.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "planner/core/common/MessageSink.h"
#include "planner/core/project/ProjektInfoPresenter.h"

class QComboBox;
class QToolButton;

namespace planner::ui {

class TProjektInfoForm : public QWidget {
 public:
  // `sink` shows the messages of the vCard import; `texts` gives the captions.
  TProjektInfoForm(MessageSink& sink, TextSource texts, QWidget* parent = nullptr);
  // A presenter with its own lists and login name (tests).
  TProjektInfoForm(std::unique_ptr<ProjektInfoPresenter> presenter, MessageSink& sink, TextSource texts,
                   QWidget* parent = nullptr);
  ~TProjektInfoForm() override;

  // Puts the page's panel into `tabSheet` (none: it stays in this form) and fills it.
  void Initialize(QWidget* tabSheet, TUniversalObject* info);
  void UpdateCaptions();

  ProjektInfoPresenter& Presenter() { return *presenter_; }
  QWidget* ParentPanel() const { return parentPanel_; }

  // How the contact editor picks a vCard file; a file dialog unless replaced.
  std::function<QString(QWidget* parent)> ChooseVCardFile;

 private:
  void Build();
  void ShowDisplay();
  void EditCreators();
  void EditContacts();
  QString FieldText(ProjektInfoField field) const;

  std::unique_ptr<ProjektInfoPresenter> presenter_;
  MessageSink& sink_;
  TextSource texts_;
  QPointer<QWidget> parentPanel_;  // may live in a tab sheet, which can delete it first
  std::map<ProjektInfoField, QWidget*> controls_;
  QComboBox* cbAufsteller_ = nullptr;
  QComboBox* cbAuftraggeber_ = nullptr;
  bool showing_ = false;
};

}  // namespace planner::ui
