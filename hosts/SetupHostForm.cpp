/*
 * Opens the updater window, embeds the setup control in it and starts the update run. All of this
 * happens in the constructor: the settings are put through the dispatch interface, the control's
 * widget joins the layout, and Execute comes last. The first step that throws ends the sequence
 * and leaves its text in startError_, which SetupHost's main shows after opening the window.
 */
#include "hosts/SetupHostForm.h"

#include <QVBoxLayout>

#include "hosts/HostUpdateCheck.h"
#include "planner/ui/shell/ICoXForm.h"
#include "platform/Variant.h"
#include "platform/com/ClassRegistry.h"


namespace hosts {

using namespace platform::com;
using platform::RegistryHive;
using platform::Variant;

namespace {

constexpr const char* kSettingsKey = "Software\\Trelmar Calc";
// The control's class and its member numbers.
constexpr CLSID kSetupCenterX{0x34DA9257, 0x1C0D, 0x4F3E, {0x85, 0x73, 0x80, 0x4D, 0x31, 0x76, 0x9E, 0xF5}};
// Dispatch numbers defined by the control; they must match its own numbering.
constexpr DispId kLang = 23, kPrograms = 20, kIPAddress = 19;

// Turns a failed result into a ComError, preferring the control's own description, so a refused
// property stops the start.
void Put(IDispatch& control, DispId id, Variant value) {
  std::vector<Variant> args{std::move(value)};
  Variant result;
  ExcepInfo excep;
  const HRESULT hr = control.Invoke(id, InvokeKind::PropertyPut, args, result, excep);
  if (Failed(hr)) throw ComError(hr, excep.description.empty() ? "property refused" : excep.description);
}

}  // namespace

TfrmSetupHost::TfrmSetupHost(platform::Registry& registry) : QWidget(nullptr) {
  setObjectName("frmSetupHost");
  setWindowTitle("Updater");
  resize(643, 348);
  // The explicit list of hints leaves out the minimize and maximize buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(QFont("Tahoma", 8));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  int32_t language = 0;
  try {
    language = registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, "Language").value_or(0);
  } catch (const std::exception&) {
  }
  try {
    control_ = ClassRegistry(registry).Create<setupcenter::ISetupCenterX>(kSetupCenterX);
    Put(*control_, kLang, Variant(language));
    Put(*control_, kPrograms, Variant("RPUpdate"));
    Put(*control_, kIPAddress, Variant(UpdateServerSetting(registry)));
    ComPtr<planner::IQtControl> site = control_.As<planner::IQtControl>();
    if (!site || !site->Widget()) throw ComError(E_NOINTERFACE, "Die Setup-Steuerung lässt sich nicht einbetten.");
    controlWidget_ = site->Widget();
    controlWidget_->setParent(this);
    layout->addWidget(controlWidget_);
    controlWidget_->setFocus();
    bool ignored = false;
    // Language, program set and server are in place by now; a failure in any step above skips this
    // call.
    control_->Execute(&ignored);
  } catch (const std::exception& error) {
    startError_ = QString::fromUtf8(error.what());
  }
}

// Detaches the widget first, as ~QWidget would otherwise delete it as a child.
TfrmSetupHost::~TfrmSetupHost() {
  if (controlWidget_) controlWidget_->setParent(nullptr);
  control_.Reset();
}

}  // namespace hosts
