#pragma once
// TMainAppForm: the planner's main window. It shows the state of its
// presenter (MainPresenter.h) - title, eight tabs with their icons, toolbar
// actions, the information line - embeds the pages, and forwards every user
// action. It also owns the three quick-edit boxes that the views place over a
// dimension.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "planner/core/shell/MainPresenter.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace planner::ui {

class NumericEdit;

class TMainAppForm : public QDialog, public MainView {
  Q_OBJECT
 public:
  TMainAppForm(MessageSink& messages, const PageRegistry& pages, platform::Registry& registry,
               MainPresenter::LanguageLoader loadLanguage, QWidget* parent = nullptr);
  ~TMainAppForm() override;

  MainPresenter& Presenter() { return *presenter_; }
  QTabWidget* PageControl() const { return pageControl_; }
  QAction* Action(const QString& name) const;
  QToolBar* ToolBar() const { return toolBar_; }
  // The quick-edit boxes 0 to 2 (ranges 0-1000, 0-10000, 0-10000), hidden.
  NumericEdit* QuickEditBox(int index) const;
  // A view places box `index` over a dimension: its exit goes to `which`;
  // Enter moves the focus to the toolbar, which ends the editing.
  void BindQuickEdit(int index, QuickEdit which);
  // The close query of the project files; without one the window may close.
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

  // MainView
  void StateChanged() override;
  void PageCreated(int tab, PlannerPage& page) override;
  void PageFreeing(int tab, PlannerPage& page) override;
  void ProcessPendingEvents() override;
  void CloseWindow() override;
  void ShowLogViewer(const std::string& caption, const std::string& closeCaption, const std::string& text) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void BuildActions();
  void BuildLayout();
  void QuickEditEnded(int index);

  std::unique_ptr<MainPresenter> presenter_;
  std::map<QString, QAction*> actions_;
  QToolBar* toolBar_ = nullptr;
  QToolButton* landButton_ = nullptr;
  QToolButton* languageButton_ = nullptr;
  QTabWidget* pageControl_ = nullptr;
  std::vector<QVBoxLayout*> tabLayouts_;
  QLabel* infoLeft_ = nullptr;
  QLabel* infoCenter_ = nullptr;
  QLabel* infoRight_ = nullptr;
  NumericEdit* quickEdits_[3] = {};
  QuickEdit quickTargets_[3] = {QuickEdit::Module, QuickEdit::Module, QuickEdit::Module};
  std::function<bool()> closeQuery_;
  bool busyCursor_ = false;
  bool syncing_ = false;
  bool destroyed_ = false;
  bool minimumFixed_ = false;
};

}  // namespace planner::ui
