/*
 * Shows the start page that a host embeds and makes it available through COM. A start button or
 * the parameter-file timer enters ControlPresenter, which can get a Session from the factory set
 * in the constructor; the session builds a main window with its file, settings and calculation
 * handlers and runs it modally. CoXFormObject creates the widget, turns its signals into dispatch
 * events for the advised sink and passes incoming calls to the presenter or the widget. The
 * message and progress hooks are shared by the live controls of the process, so the first control
 * installs them and the last removes them.
 */
#include "planner/ui/shell/CoXForm.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/Version.h"
#include "planner/ui/shell/CalcActionInstall.h"
#include "planner/ui/shell/FileDialogs.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/QtTranslations.h"
#include "planner/ui/shell/ServerProgressForm.h"
#include "planner/ui/shell/ShellDialogActions.h"
#include "planner/ui/shell/ShellPictures.h"
#include "planner/ui/shell/TrelmarDialog.h"
#include "platform/com/ErrorInfo.h"

namespace planner::ui {

using platform::Variant;
using namespace platform::com;

namespace {

// While a control lives, the planner's dialog answers every message of the
// process and the servers' progress windows are the planner's.
struct HostHooks {
  MessageHookInstallation messages;
  ProgressHookInstallation progress;
};
std::unique_ptr<HostHooks>& MessageHook() {
  static std::unique_ptr<HostHooks> hooks;
  return hooks;
}
int& LiveControls() {
  static int count = 0;
  return count;
}

class Session final : public MainWindowSession {
 public:
  Session(platform::Registry& registry, TCoXForm& control)
      : form_(CurrentMessageSink(), PageRegistry::Global(), registry,
              [](bool local, uint8_t language) {
                LangList().LoadLanguage(local, language);
                UseQtTranslations(language);
              }),
        control_(control),
        dialogs_(&form_, [this] { form_.ToolBar()->setFocus(); }),
        files_(form_.Presenter(), CurrentMessageSink(), dialogs_) {
    files_.InstallHandlers();
    InstallAboutAndSettings(form_, registry);
    RunActionInstallers(form_, registry);
    // The handler lasts as long as the returned action, so calc_ holds it for the whole session.
    calc_ = InstallCalculation(form_, CurrentMessageSink());
    form_.SetCloseQuery([this] { return files_.CloseQuery(); });
  }
  MainPresenter& Presenter() override { return form_.Presenter(); }
  void RunModal() override {
    // exec() blocks until the window closes, so the signal has to come first; by now the session's
    // handlers are installed.
    emit control_.MainWindowCreated(&form_);
    form_.exec();
  }
  TMainAppForm& Form() { return form_; }

 private:
  // The order of these members matters: form_ is built first because the dialogs, the file
  // handlers and the action refer to it or its presenter, and it is destroyed last, so calc_ goes
  // before the form it works on.
  TMainAppForm form_;
  TCoXForm& control_;
  FileDialogs dialogs_;
  ProjectFiles files_;
  std::unique_ptr<CalcAction> calc_;
};


// Builds one product tile. The picture has stretch factor 1 and takes the spare height, while
// widgets that the caller appends to the layout sit below it at their own height.
QWidget* Panel(QWidget* parent, const char* name, const char* imageName, const QString& product) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* image = new QLabel(panel);
  image->setObjectName(imageName);
  image->setPixmap(ProductPicture(product, 360, 170));
  image->setAlignment(Qt::AlignCenter);
  layout->addWidget(image, 1);
  return panel;
}

}  // namespace

TCoXForm::TCoXForm(QWidget* parent) : QWidget(parent), registry_(platform::Registry::ForThisProcess()) {
  setObjectName("CoXForm");
  setWindowTitle("CoXForm");
  resize(800, 500);
  // The count is compared before it is raised: the first control sees 0 and installs the hooks, a
  // second sees 1 and leaves them. This precedes CurrentMessageSink() below, so the presenter gets
  // the sink that is current with the hooks in place.
  if (LiveControls()++ == 0) MessageHook() = std::make_unique<HostHooks>();

  auto* grid = new QGridLayout(this);
  grid->setObjectName("GridPanel1");
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // The object names do not tell the product: pnlQuarn holds the Pendix picture, the version line
  // and the Pendix button, and pnlPendix holds the Quarn picture and button.
  QWidget* pnlQuarn = Panel(this, "pnlQuarn", "ImagePendix", "Pendix");
  version_ = new QLabel(pnlQuarn);
  version_->setObjectName("labelVersion");
  pnlQuarn->layout()->addWidget(version_);
  pendix_ = new QPushButton("Pendix", pnlQuarn);
  pendix_->setObjectName("btnPendixStart");
  pnlQuarn->layout()->addWidget(pendix_);
  QWidget* pnlPendix = Panel(this, "pnlPendix", "ImageQuarn", "Quarn");
  quarn_ = new QPushButton("Quarn", pnlPendix);
  quarn_->setObjectName("btnLumoraStart");
  pnlPendix->layout()->addWidget(quarn_);
  QWidget* pnlVorn = Panel(this, "pnlVorn", "imgVorn", "Vorn");
  vorn_ = new QPushButton("Vorn", pnlVorn);
  vorn_->setObjectName("btnVorn");
  pnlVorn->layout()->addWidget(vorn_);
  QWidget* pnlVX = Panel(this, "pnlVX", "imgOstrel", "Trelmar");
  grid->addWidget(pnlQuarn, 0, 0);
  grid->addWidget(pnlPendix, 0, 1);
  grid->addWidget(pnlVorn, 1, 0);
  grid->addWidget(pnlVX, 1, 1);

  presenter_ = std::make_unique<ControlPresenter>(*this, CurrentMessageSink(), [this] {
    auto session = std::make_unique<Session>(registry_, *this);
    running_ = &session->Form();
    return session;
  });
  // The factory sets running_ during Start(), so it is cleared once Start() returns; it does not
  // own the window and would otherwise point into a session that has ended.
  connect(pendix_, &QPushButton::clicked, this, [this] { presenter_->Start(0); running_ = nullptr; });
  connect(quarn_, &QPushButton::clicked, this, [this] { presenter_->Start(1); running_ = nullptr; });
  connect(vorn_, &QPushButton::clicked, this, [this] { presenter_->Start(2); running_ = nullptr; });
  timer_.setSingleShot(true);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] {
    const QStringList arguments = QCoreApplication::arguments();
    // Entry 0 is the program itself, so the parameter file is taken from entry 1; with a list of
    // one entry the presenter receives an empty string.
    presenter_->ParamFileTimer(arguments.size() > 1 ? arguments[1].toStdString() : std::string());
    running_ = nullptr;
  });
  version_->setText("Version: " + QString::fromStdString(GetFileVersionText(GetLibraryFileName(registry_))));
  pendix_->setFocus();
}

// OnDestroy is emitted in the destructor's body, while the members still exist. With two controls
// the count goes from 2 to 1 to 0, and the hooks are dropped at 0.
TCoXForm::~TCoXForm() {
  emit OnDestroy();
  if (--LiveControls() == 0) MessageHook().reset();
}

void TCoXForm::SetStartButtonsVisible(bool visible) {
  pendix_->setVisible(visible);
  quarn_->setVisible(visible);
}

void TCoXForm::StartParamFileTimer() { timer_.start(); }

// window() gives the top-level window around the control, or the control itself when it is one. A
// control without a parent is its own window and is left alone; an embedded control hides its
// host, and a control that has a parent but is a window of its own hides itself.
void TCoXForm::HideHostWindow() {
  if (QWidget* host = window(); host != this || parentWidget()) host->hide();
}

void TCoXForm::ShowHostWindow() {
  if (QWidget* host = window(); host != this || parentWidget()) host->show();
}

bool TCoXForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) emit OnActivate();
  if (e->type() == QEvent::WindowDeactivate) emit OnDeactivate();
  return QWidget::event(e);
}

void TCoXForm::mouseReleaseEvent(QMouseEvent* e) {
  emit OnClick();
  QWidget::mouseReleaseEvent(e);
}

// For a double click Qt sends release, double-click and release, so listeners receive OnClick,
// OnDblClick and OnClick in that order.
void TCoXForm::mouseDoubleClickEvent(QMouseEvent* e) {
  emit OnDblClick();
  QWidget::mouseDoubleClickEvent(e);
}

// Keys without text, such as the arrow keys, raise no OnKeyPress. For the others the first
// character goes out by reference, and a handler that sets it to 0 swallows the key; with another
// value the base class gets the unchanged event.
void TCoXForm::keyPressEvent(QKeyEvent* e) {
  if (!e->text().isEmpty()) {
    short key = static_cast<short>(e->text().at(0).unicode());
    emit OnKeyPress(key);
    if (key == 0) {
      e->accept();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

void TCoXForm::enterEvent(QEnterEvent* e) {
  emit OnMouseEnter();
  QWidget::enterEvent(e);
}

void TCoXForm::leaveEvent(QEvent* e) {
  emit OnMouseLeave();
  QWidget::leaveEvent(e);
}

void TCoXForm::paintEvent(QPaintEvent* e) {
  emit OnPaint();
  QWidget::paintEvent(e);
}

// ---- the COM object ----------------------------------------------------------------------

CoXFormObject::CoXFormObject() {
  // Qt aborts the process when a widget is created without an application object, so this case is
  // reported as a COM error first.
  if (!QApplication::instance()) throw ComError(E_FAIL, "Das Planungsfenster braucht eine laufende Qt-Anwendung.");
  // The window starts without a parent and belongs to this object. If a host puts it into its own
  // widget tree and that tree is deleted, the QPointer turns null.
  form_ = new TCoXForm();
  ConnectEvents();
  Fire(kOnCreate);
}

CoXFormObject::~CoXFormObject() {
  // Releasing the sink first keeps the OnDestroy signal of the deletion below from calling into
  // the host. The window may already be gone with its parent, hence the check.
  sink_.Reset();
  if (form_) delete form_.data();
}

// The cast matters because the class has several bases and its IQtControl part has an address of
// its own; AddRef() gives the caller its reference.
HRESULT CoXFormObject::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IQtControl::Iid) {
    *out = static_cast<IQtControl*>(this);
    AddRef();
    return S_OK;
  }
  return DispatchObject::QueryInterface(iid, out);
}

void CoXFormObject::ConnectEvents() {
  TCoXForm* form = form_;
  const std::pair<void (TCoXForm::*)(), DispId> simple[] = {
      {&TCoXForm::OnActivate, kOnActivate},     {&TCoXForm::OnClick, kOnClick},
      {&TCoXForm::OnDblClick, kOnDblClick},     {&TCoXForm::OnDestroy, kOnDestroy},
      {&TCoXForm::OnDeactivate, kOnDeactivate}, {&TCoXForm::OnMouseEnter, kOnMouseEnter},
      {&TCoXForm::OnMouseLeave, kOnMouseLeave}, {&TCoXForm::OnPaint, kOnPaint},
  };
  for (const auto& [signal, id] : simple) {
    QObject::connect(form, signal, form, [this, id = id] { Fire(id); });
  }
  // This event needs its own path because Fire() takes a copy of the arguments and drops what the
  // sink writes back. Here the sink may change args[0], which becomes the new key; after a failed
  // call or a value that cannot be read as an integer the key stays as it was.
  QObject::connect(form, &TCoXForm::OnKeyPress, form, [this](short& key) {
    if (!sink_) return;
    std::vector<Variant> args{Variant(static_cast<int32_t>(key))};
    Variant result;
    ExcepInfo excep;
    if (Succeeded(sink_->Invoke(kOnKeyPress, InvokeKind::Method, args, result, excep)) && !args.empty()) {
      try {
        key = static_cast<short>(args[0].AsInteger());
      } catch (const std::exception&) {
      }
    }
  });
}

// The sink's result is ignored, so a failure code from a host's handler does not stop the control.
void CoXFormObject::Fire(DispId event, std::vector<Variant> args) {
  if (!sink_) return;
  Variant result;
  ExcepInfo excep;
  sink_->Invoke(event, InvokeKind::Method, args, result, excep);
}

// There is one sink at a time: a second call replaces the first, and a null sink stops the events.
HRESULT CoXFormObject::Advise(IDispatch* sink) {
  sink_ = ComPtr<IDispatch>(sink);
  return S_OK;
}

HRESULT CoXFormObject::setParam(const std::string& Name, const Variant& Value) {
  return Safe([&] { form_->Presenter().setParam(Name, Value); });
}
HRESULT CoXFormObject::setBelocal(int32_t Value) {
  return Safe([&] { form_->Presenter().setBelocal(Value); });
}
HRESULT CoXFormObject::getBelocal(int32_t* Value) {
  return Safe([&] {
    if (!Value) throw ComError(E_POINTER, "getBelocal: no place for the value");
    *Value = form_->Presenter().getBelocal();
  });
}
HRESULT CoXFormObject::get_ParentHandle(int32_t* Value) {
  return Safe([&] {
    if (!Value) throw ComError(E_POINTER, "ParentHandle: no place for the value");
    *Value = form_->Presenter().ParentHandle();
  });
}
HRESULT CoXFormObject::put_ParentHandle(int32_t Value) {
  return Safe([&] { form_->Presenter().SetParentHandle(Value); });
}
HRESULT CoXFormObject::setLanguage(int32_t Language) {
  return Safe([&] { form_->Presenter().setLanguage(Language); });
}
HRESULT CoXFormObject::setParamFile(const std::string& Value) {
  return Safe([&] { form_->Presenter().setParamFile(Value); });
}

// The table is built once, on the first call, and shared by the objects of this class; the
// handlers therefore take the object as a parameter instead of capturing one.
const DispatchTable<CoXFormObject>& CoXFormObject::Dispatch() {
  static const DispatchTable<CoXFormObject> table = [] {
    using P = ParamType;
    DispatchTable<CoXFormObject> t;
    // Turns access to a window that has already been deleted into a COM error instead of a null
    // access. The handlers copy this lambda because the table outlives the block that builds it.
    auto form = [](CoXFormObject& self) -> TCoXForm& {
      if (!self.form_) throw ComError(E_FAIL, "Das Planungsfenster ist geschlossen.");
      return *self.form_;
    };
    // Properties backed by the window.
    t.PropertyGet("Visible", 201, [form](CoXFormObject& s) { return Variant(form(s).isVisible()); });
    t.PropertyPut("Visible", 201, P::Boolean, [form](CoXFormObject& s, const Variant& v) { form(s).setVisible(v.AsBoolean()); });
    t.PropertyGet("Caption", -518, [form](CoXFormObject& s) { return Variant(form(s).windowTitle().toStdString()); });
    t.PropertyPut("Caption", -518, P::String,
                  [form](CoXFormObject& s, const Variant& v) { form(s).setWindowTitle(QString::fromStdString(v.AsString())); });
    // Red goes to the lowest byte: red 0x11, green 0x22 and blue 0x33 give 0x332211. The put below
    // splits the number the same way and ignores higher bits.
    t.PropertyGet("Color", -501, [form](CoXFormObject& s) {
      const QColor c = form(s).palette().color(QPalette::Window);
      return Variant(static_cast<int32_t>(c.red() | c.green() << 8 | c.blue() << 16));  // OLE_COLOR is BGR
    });
    t.PropertyPut("Color", -501, P::Integer, [form](CoXFormObject& s, const Variant& v) {
      const int64_t bgr = v.AsInteger();
      QPalette palette = form(s).palette();
      palette.setColor(QPalette::Window, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
      form(s).setPalette(palette);
      // Without this an embedded widget would go on showing its parent's background instead of the
      // new palette colour.
      form(s).setAutoFillBackground(true);
    });
    t.PropertyGet("Font", -512, [form](CoXFormObject& s) { return Variant(form(s).font().toString().toStdString()); });
    // A text that QFont cannot parse leaves the font as it is and raises no error.
    t.PropertyPut("Font", -512, P::String, [form](CoXFormObject& s, const Variant& v) {
      QFont font;
      if (font.fromString(QString::fromStdString(v.AsString()))) form(s).setFont(font);
    });
    t.PropertyGet("PixelsPerInch", 206, [form](CoXFormObject& s) { return Variant(static_cast<int32_t>(form(s).logicalDpiY())); });
    t.PropertyGet("Active", 209, [form](CoXFormObject& s) { return Variant(form(s).isActiveWindow()); });
    t.PropertyGet("AlignDisabled", 217, [](CoXFormObject&) { return Variant(false); });
    t.PropertyGet("MouseInClient", 218, [form](CoXFormObject& s) { return Variant(form(s).underMouse()); });
    t.PropertyGet("VisibleDockClientCount", 219, [](CoXFormObject&) { return Variant(int32_t{0}); });
    t.PropertyGet("Enabled", -514, [form](CoXFormObject& s) { return Variant(form(s).isEnabled()); });
    t.PropertyPut("Enabled", -514, P::Boolean, [form](CoXFormObject& s, const Variant& v) { form(s).setEnabled(v.AsBoolean()); });
    t.PropertyGet("ExplicitLeft", 222, [form](CoXFormObject& s) { return Variant(static_cast<int32_t>(form(s).x())); });
    t.PropertyGet("ExplicitTop", 223, [form](CoXFormObject& s) { return Variant(static_cast<int32_t>(form(s).y())); });
    t.PropertyGet("ExplicitWidth", 224, [form](CoXFormObject& s) { return Variant(static_cast<int32_t>(form(s).width())); });
    t.PropertyGet("ExplicitHeight", 225, [form](CoXFormObject& s) { return Variant(static_cast<int32_t>(form(s).height())); });
    // Properties that only keep their value.
    const std::tuple<const char*, DispId, P, Variant> stored[] = {
        {"AutoScroll", 202, P::Boolean, Variant(false)},     {"AutoSize", 203, P::Boolean, Variant(false)},
        {"AxBorderStyle", 204, P::Integer, Variant(int32_t{0})}, {"KeyPreview", 205, P::Boolean, Variant(false)},
        {"PrintScale", 207, P::Integer, Variant(int32_t{1})}, {"Scaled", 208, P::Boolean, Variant(false)},
        {"DropTarget", 210, P::Boolean, Variant(false)},     {"HelpFile", 211, P::String, Variant("")},
        {"PopupMode", 212, P::Integer, Variant(int32_t{0})}, {"ScreenSnap", 213, P::Boolean, Variant(false)},
        {"SnapBuffer", 214, P::Integer, Variant(int32_t{10})}, {"DockSite", 215, P::Boolean, Variant(false)},
        {"DoubleBuffered", 216, P::Boolean, Variant(false)}, {"ParentDoubleBuffered", 220, P::Boolean, Variant(false)},
        {"UseDockManager", 221, P::Boolean, Variant(false)}, {"AlignWithMargins", 226, P::Boolean, Variant(false)},
        {"ParentCustomHint", 227, P::Boolean, Variant(true)},
    };
    // A property reads as its initial value until a host first writes it: SnapBuffer gives 10 at
    // the start, and 25 after a put of 25. The values are kept per object, the initial ones in the
    // shared table.
    for (const auto& [name, id, type, initial] : stored) {
      const std::string key = name;
      t.PropertyGet(name, id, [key, initial = initial](CoXFormObject& s) {
        const auto found = s.stored_.find(key);
        return found == s.stored_.end() ? initial : found->second;
      });
      t.PropertyPut(name, id, type, [key, type = type](CoXFormObject& s, const Variant& v) {
        // Booleans are converted before they are stored, so a host that puts a convertible number
        // reads back a Boolean.
        s.stored_[key] = type == P::Boolean ? Variant(v.AsBoolean()) : v;
      });
    }
    // The control's own members.
    t.Method("setParam", 228, {{"Name", P::String}, {"Value", P::Variant}},
             [](CoXFormObject& s, DispatchCall& c) { CheckResult(s.setParam(c.String(0), c.Arg(1))); });
    t.Method("setBelocal", 229, {{"Value", P::Integer}},
             [](CoXFormObject& s, DispatchCall& c) { CheckResult(s.setBelocal(c.Integer(0))); });
    // The value comes back through the call's argument, which is written after the result has been
    // checked.
    t.Method("getBelocal", 230, {{"Value", P::Integer, ParamDirection::Out}}, [](CoXFormObject& s, DispatchCall& c) {
      int32_t value = 0;
      CheckResult(s.getBelocal(&value));
      c.Out(0) = Variant(value);
    });
    t.PropertyGet("ParentHandle", 231, [](CoXFormObject& s) {
      int32_t value = 0;
      CheckResult(s.get_ParentHandle(&value));
      return Variant(value);
    });
    t.PropertyPut("ParentHandle", 231, P::Integer,
                  [](CoXFormObject& s, const Variant& v) { CheckResult(s.put_ParentHandle(static_cast<int32_t>(v.AsInteger()))); });
    t.Method("setLanguage", 232, {{"Language", P::Integer}},
             [](CoXFormObject& s, DispatchCall& c) { CheckResult(s.setLanguage(c.Integer(0))); });
    t.Method("setParamFile", 233, {{"Value", P::String}},
             [](CoXFormObject& s, DispatchCall& c) { CheckResult(s.setParamFile(c.String(0))); });
    return t;
  }();
  return table;
}

}  // namespace planner::ui
