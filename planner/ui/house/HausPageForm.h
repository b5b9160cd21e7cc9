#pragma once
// What the two house forms share: the content panel `parentPanel` with the
// roof-form, pitch, covering and substructure inputs, the building-size and
// overhang edits, a place for the page's fixing section, and the preview
// panel with its zoom, rotation and roof-faces controls. The form shows its
// presenter's state by control name and forwards every user action to it;
// it holds no logic of its own beyond where the focus goes.

#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "planner/core/house/HausPage.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace planner::ui {

class NumericEdit;

class THausPageForm : public QWidget {
 public:
  ~THausPageForm() override;

  // Puts `parentPanel` into the tab sheet (none: it stays in this form) and
  // initialises the presenter over the house section; `vorschau` is the
  // preview drawn into PanelCADHausansicht (none: the panel stays empty).
  void InitPage(QWidget* tabSheet, TUniversalObject* haus, TUniversalList* konfigurationen,
                HausVorschau* vorschau = nullptr);
  void SetCaptions() { presenter_.SetCaptions(); }
  void RefreshHaus() { presenter_.RefreshHaus(); }

  HausPagePresenter& Presenter() { return presenter_; }
  QWidget* ParentPanel() const { return parentPanel_; }
  // The empty panel the preview draws into.
  QFrame* PreviewPanel() const { return previewPanel_; }
  // A control by its name (tests).
  template <class T>
  T* Control(const char* name) const {
    return parentPanel_->findChild<T*>(QString::fromLatin1(name));
  }

 protected:
  explicit THausPageForm(HausPagePresenter& presenter, QWidget* parent);
  // Builds the page (the shared inputs, then `fixing`, the page's own
  // section, below the substructure) and connects the presenter; called by
  // the derived form once its presenter exists.
  void Build(QWidget* fixing);
  // A number field that forwards the text the user typed when editing ends.
  NumericEdit* AddEdit(QWidget* parent, const char* name, std::function<void(const std::string&)> entered);
  // Copies the presenter's state into the controls.
  virtual void ShowState();

  bool eventFilter(QObject* watched, QEvent* event) override;

  HausPagePresenter& presenter_;
  QWidget* parentPanel_ = nullptr;
  QFrame* previewPanel_ = nullptr;

 private:
  QWidget* BuildInputs(QWidget* fixing);
  QWidget* BuildPreview();
  void FillCombo(QComboBox* box, const std::vector<HausListItem>& items, int index);
  void MoveFocusOn(QWidget* from);

  QComboBox* cbDachtyp_ = nullptr;
  QComboBox* cbDachdeckung_ = nullptr;
  QComboBox* imgUnterkonstruktion_ = nullptr;
  QCheckBox* checkBshowDachflaechen_ = nullptr;
  QTimer* timerBtn_ = nullptr;
  std::map<std::string, NumericEdit*> edits_;
  std::map<NumericEdit*, bool> typed_;  // the user changed the text since it was shown
  bool showing_ = false;
};

}  // namespace planner::ui
