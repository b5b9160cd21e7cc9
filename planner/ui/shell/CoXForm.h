#pragma once
// The planner control: TCoXForm, the start page a host embeds, with one start
// button per product line and the version line, and CoXFormObject, the COM
// object (ICoXForm, IQtControl) that hosts create through the class registry.
// The logic of the start lives in ControlPresenter.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "planner/core/shell/ControlPresenter.h"
#include "planner/ui/shell/ICoXForm.h"
#include "platform/Registry.h"
#include "platform/com/DispatchObject.h"

class QLabel;
class QPushButton;

namespace planner::ui {

class TCoXForm : public QWidget, public ControlView {
  Q_OBJECT
 public:
  explicit TCoXForm(QWidget* parent = nullptr);
  ~TCoXForm() override;

  ControlPresenter& Presenter() { return *presenter_; }
  QPushButton* btnPendixStart() const { return pendix_; }
  QPushButton* btnLumoraStart() const { return quarn_; }
  QPushButton* btnVorn() const { return vorn_; }
  QLabel* labelVersion() const { return version_; }
  QTimer* timerParamFile() { return &timer_; }
  // The main window of the run in progress (null between runs).
  class TMainAppForm* RunningMainWindow() const { return running_; }

  // ControlView
  void SetStartButtonsVisible(bool pendixAndQuarn) override;
  void StartParamFileTimer() override;
  void HideHostWindow() override;
  void ShowHostWindow() override;

 signals:
  void OnActivate();
  void OnClick();
  void OnCreate();
  void OnDblClick();
  void OnDestroy();
  void OnDeactivate();
  void OnKeyPress(short& key);
  void OnMouseEnter();
  void OnMouseLeave();
  void OnPaint();
  // A main window was created for a run (before it is shown).
  void MainWindowCreated(class TMainAppForm* window);

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<ControlPresenter> presenter_;
  QPushButton* pendix_ = nullptr;
  QPushButton* quarn_ = nullptr;
  QPushButton* vorn_ = nullptr;
  QLabel* version_ = nullptr;
  QTimer timer_;
  // The settings of the process, where the control was created; a run's
  // main window and dialogs use it.
  platform::Registry registry_;
  class TMainAppForm* running_ = nullptr;
};

class CoXFormObject final : public platform::com::DispatchObject<CoXFormObject, ICoXForm>, public IQtControl {
 public:
  CoXFormObject();
  ~CoXFormObject() override;

  HRESULT QueryInterface(const platform::com::IID& iid, void** out) override;
  uint32_t AddRef() override { return DispatchObject::AddRef(); }
  uint32_t Release() override { return DispatchObject::Release(); }

  HRESULT setParam(const std::string& Name, const platform::Variant& Value) override;
  HRESULT setBelocal(int32_t Value) override;
  HRESULT getBelocal(int32_t* Value) override;
  HRESULT get_ParentHandle(int32_t* Value) override;
  HRESULT put_ParentHandle(int32_t Value) override;
  HRESULT setLanguage(int32_t Language) override;
  HRESULT setParamFile(const std::string& Value) override;

  QWidget* Widget() override { return form_; }
  HRESULT Advise(platform::com::IDispatch* sink) override;

  static const platform::com::DispatchTable<CoXFormObject>& Dispatch();
  TCoXForm* Form() const { return form_; }

 protected:
  std::string ErrorSource() const override { return kCoXFormProgId; }

 private:
  void Fire(platform::com::DispId event, std::vector<platform::Variant> args = {});
  void ConnectEvents();

  QPointer<TCoXForm> form_;
  platform::com::ComPtr<platform::com::IDispatch> sink_;
  // The form properties that only store their value.
  std::map<std::string, platform::Variant> stored_;
};

}  // namespace planner::ui
