#pragma once
// The two address-book editors (TErstellerListForm, TKontaktListForm): one
// modal dialog over AddressEditorPresenter, with the default box for the
// creators and the vCard import for the contacts. It edits the list it is
// given in place; OK writes it to its file.

#include <QDialog>
#include <functional>
#include <map>

#include "planner/core/common/MessageSink.h"
#include "planner/core/project/AddressEditorPresenter.h"

class QCheckBox;
class QComboBox;

namespace planner::ui {

class TAddressListForm : public QDialog {
 public:
  TAddressListForm(TErstellerList& creators, MessageSink& sink, TextSource texts, QWidget* parent = nullptr);
  TAddressListForm(TKontaktList& contacts, MessageSink& sink, TextSource texts, QWidget* parent = nullptr);

  AddressEditorPresenter& Presenter() { return presenter_; }
  void UpdateCaptions();

  // How the vCard file is picked; a file dialog unless replaced (tests).
  std::function<QString(QWidget* parent)> ChooseVCardFile;

  void done(int result) override;

 private:
  void Build();
  void ShowDisplay();
  void CommitFields();
  void ImportVCards();

  AddressEditorPresenter presenter_;
  MessageSink& sink_;
  TextSource texts_;
  QComboBox* cbName_ = nullptr;
  QCheckBox* cbDefault_ = nullptr;
  std::map<AddressField, QWidget*> fields_;
  bool showing_ = false;
};

}  // namespace planner::ui
