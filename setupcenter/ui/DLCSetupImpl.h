#pragma once
// The setup control: TDLCSetupX, the widget a host embeds (the overall bar at
// the bottom, the step forms above it), and SetupCenterXObject, the COM object
// (ISetupCenterX with its dispatch table, IQtControl) that hosts create
// through the class registry. The control's logic is TSetupControlModel; the
// control is the run's host: it asks the questions, shows the step forms and
// fires the status texts to the host's event sink.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "planner/ui/shell/ICoXForm.h"
#include "platform/com/DispatchObject.h"
#include "setupcenter/core/VUREModulesImpl.h"
#include "setupcenter/run/DLCSetupProxy.h"

namespace setupcenter {

class TzorProgressor;
class TfrmConnection;
class TfrmInfoDL;
class TfrmVUREDownload;
class TfrmVUREInstall;
class TfrmVUREFinal;

inline constexpr platform::com::CLSID CLASS_SetupCenterX{
    0x34DA9257, 0x1C0D, 0x4F3E, {0x85, 0x73, 0x80, 0x4D, 0x31, 0x76, 0x9E, 0xF5}};
inline constexpr const char* kSetupCenterXProgId = "SetupCenter.SetupCenterX";
// DISPIDs of the control's own members.
enum SetupCenterXDispId : platform::com::DispId {
  kDispExecute = 18, kDispIPAddress = 19, kDispPrograms = 20, kDispDetails = 21,
  kDispRefreshModuleClasses = 22, kDispLang = 23, kDispExecuted = 201,
};
// DISPIDs of the events (ISetupCenterXEvents) fired on the host's sink.
enum SetupCenterXEventId : platform::com::DispId {
  kOnActivate = 1, kOnClick = 2, kOnCreate = 3, kOnStatusText = 4, kOnDblClick = 5, kOnDestroy = 6,
  kOnDeactivate = 7, kOnKeyPress = 11, kOnPaint = 16,
};
// AxBorderStyle: the frame drawn around the control.
enum class TxActiveFormBorderStyle { afbNone = 0, afbSingle = 1, afbSunken = 2, afbRaised = 3 };

// The mouse pointer of a cursor number (0 default, −1 none, −2 arrow, … −22
// size all); unknown numbers give the arrow.
Qt::CursorShape CursorShapeOf(int cursor);

class TDLCSetupX : public QWidget, public ISetupRunHost {
 public:
  explicit TDLCSetupX(UpdatePublicKey trustedKey = TrustedUpdateKey(), QWidget* parent = nullptr);
  ~TDLCSetupX() override;

  TSetupControlModel& Model() { return *model_; }
  TDLSetupManager& Manager() { return model_->Proxy().Manager(); }
  TzorProgressor* zorProgressorAll() const { return bar_; }
  QWidget* PanelClientClient() const { return clientClient_; }
  QWidget* StepForm() const { return stepForm_; }

  // Makes `form` the step form shown above the bar (none hides the current one).
  void ShowStepWidget(QWidget* form);
  TfrmConnection* ConnectionForm();
  TfrmInfoDL* InfoForm();
  TfrmVUREDownload* DownloadForm();
  TfrmVUREInstall* InstallForm();
  TfrmVUREFinal* FinalForm();

  // Where the status texts go (the COM object fires them to the host's sink).
  std::function<void(const std::string&)> OnStatusText;
  // The form's own events, fired the same way: activated, clicked,
  // double-clicked, deactivated, painted (by their event DISPID).
  std::function<void(platform::com::DispId event)> OnFormEvent;
  // A typed character; the value left in `key` is the character taken (0 drops it).
  std::function<void(short& key)> OnKeyPress;

  TxActiveFormBorderStyle AxBorderStyle() const { return borderStyle_; }
  // The step forms and the bar lie inside the frame.
  void SetAxBorderStyle(TxActiveFormBorderStyle style);
  int CursorNumber() const { return cursor_; }
  void SetCursorNumber(int cursor);
  platform::com::IUnknown* Owner = nullptr;
  // Answers the run's questions instead of the message dialogs (tests, scripted hosts).
  std::function<int(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)> AskHook;

  // ISetupRunHost
  std::string IPAddress() override { return model_->IPAddress; }
  std::string Programs() override { return model_->Programs; }
  std::string Details() override { return model_->Details; }
  int Ask(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
  void ShowStepForm(TSetupStep step) override;
  void FreeStepForm(TSetupStep step) override;
  void SetProgramCount(int count) override;
  void BindCollection(TDLProgramCollection* collection) override;
  void SetSuccess(bool success) override;
  bool AskLicence(const std::string& file) override;
  std::optional<std::string> ChooseFolder(const std::string& description, const std::string& proposal) override;
  void SetOverallProgress(int percent) override;
  void StatusText(const std::string& text) override { model_->FireStatusText(text); }
  platform::com::IUnknown* ModuleOwner() override { return Owner; }
  std::int32_t WindowHandle() override { return std::int32_t(winId()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Layout();
  void Fire(platform::com::DispId event) {
    if (OnFormEvent) OnFormEvent(event);
  }
  TxActiveFormBorderStyle borderStyle_ = TxActiveFormBorderStyle::afbNone;
  int cursor_ = 0;
  QWidget* panelClient_;
  QWidget* clientClient_;
  TzorProgressor* bar_;
  QPointer<QWidget> stepForm_;
  std::unique_ptr<TfrmConnection> connection_;
  std::unique_ptr<TfrmInfoDL> info_;
  std::unique_ptr<TfrmVUREDownload> download_;
  std::unique_ptr<TfrmVUREInstall> install_;
  std::unique_ptr<TfrmVUREFinal> final_;
  std::unique_ptr<TSetupControlModel> model_;
};

class SetupCenterXObject final : public platform::com::DispatchObject<SetupCenterXObject, ISetupCenterX>,
                                 public planner::IQtControl {
 public:
  SetupCenterXObject();
  ~SetupCenterXObject() override;

  HRESULT QueryInterface(const platform::com::IID& iid, void** out) override;
  uint32_t AddRef() override { return DispatchObject::AddRef(); }
  uint32_t Release() override { return DispatchObject::Release(); }

  HRESULT RefreshModuleClasses() override;
  HRESULT Execute(bool* value) override;

  QWidget* Widget() override { return control_; }
  HRESULT Advise(platform::com::IDispatch* sink) override;

  static const platform::com::DispatchTable<SetupCenterXObject>& Dispatch();
  TDLCSetupX* Control() const { return control_; }

 protected:
  std::string ErrorSource() const override { return kSetupCenterXProgId; }

 private:
  void Fire(platform::com::DispId event, std::vector<platform::Variant> args = {});
  QPointer<TDLCSetupX> control_;
  platform::com::ComPtr<platform::com::IDispatch> sink_;
  // Form properties that only keep what the host set.
  std::map<std::string, platform::Variant> stored_;
  int pixelsPerInch_ = 0;  // 0: the screen's
};

}  // namespace setupcenter
