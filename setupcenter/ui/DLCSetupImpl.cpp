/*
 * Joins the setup model to its window and to a COM host. TDLCSetupX is the view that
 * TSetupControlModel drives: it shows one step form at a time above the overall progress bar and
 * puts questions to the user. SetupCenterXObject wraps that window for the host: calls come in
 * through the dispatch table and go on to the control or its model, and events travel back through
 * the control's hooks to the host's sink. The control can be gone before the object, so each entry
 * tests control_ first.
 */
#include "setupcenter/ui/DLCSetupImpl.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <qdrawutil.h>

#include "setupcenter/core/SetupLang.h"
#include "setupcenter/ui/DLCSetupAbout.h"
#include "setupcenter/ui/MyDialogs.h"
#include "setupcenter/ui/ProgressCyl.h"
#include "setupcenter/ui/StepForms.h"

// The pictures live in this static library; they are registered before the first control shows.
static void InitPictures() { Q_INIT_RESOURCE(pictures); }

namespace setupcenter {

using namespace platform::com;
using platform::Variant;

TDLCSetupX::TDLCSetupX(UpdatePublicKey trustedKey, QWidget* parent) : QWidget(parent) {
  // Q_INIT_RESOURCE must not be used inside a namespace, hence the detour through a function at
  // file scope.
  InitPictures();
  setObjectName("DLCSetupX");
  setWindowTitle("DLCSetupX");
  resize(428, 339);
  QFont f = font();
  f.setPixelSize(11);
  // A size in pixels keeps the text in step with the fixed pixel layout, whatever the screen's
  // resolution.
  setFont(f);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Base));
  setPalette(pal);
  panelClient_ = new QWidget(this);
  panelClient_->setObjectName("PanelClient");
  clientClient_ = new QWidget(panelClient_);
  clientClient_->setObjectName("PanelClientClient");
  bar_ = new TzorProgressor(panelClient_);
  bar_->setObjectName("zorProgressorAll");
  // Only the height lasts; Layout sets the width from the panel.
  bar_->resize(400, 20);
  bar_->TextDone = "Fertig!";
  bar_->ForeColor = QColor(0, 0, 128);
  bar_->BackColor = QColor(192, 192, 192);
  bar_->FontShadowColor = Qt::white;
  QFont barFont("Arial");
  barFont.setBold(true);
  barFont.setPointSize(9);
  bar_->setFont(barFont);
  bar_->OnPaintText = [](QString& text, int percent) { text = QString::fromStdString(OverallBarText(percent)); };
  // Created after the panels and the bar, because the model gets this window as its view and its
  // callbacks reach for bar_.
  model_ = std::make_unique<TSetupControlModel>(*this, trustedKey);
  model_->OnStatusText = [this](const std::string& text) {
    // Tested at each call, so the hook can be set or cleared at any time after construction.
    if (OnStatusText) OnStatusText(text);
  };
  model_->OnBarMax = [this](int max) { bar_->SetMax(max); };
  model_->OnBarPosition = [this](int position) { bar_->SetPosition(position); };
  bar_->SetPosition(Manager().ProgressPhases.Percent());
  Layout();
}

TDLCSetupX::~TDLCSetupX() {
  // Takes the form on show out of the window, so that its unique_ptr alone owns it when the
  // members are destroyed.
  ShowStepWidget(nullptr);
  // The model goes while the view it refers to is still whole.
  model_.reset();
}

void TDLCSetupX::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

// Puts the bar at the bottom with 10 pixels on either side and gives the step form the rest. At
// 428 x 339 without a border the bar lies at y = 319 and is 408 wide, and the form gets 428 x 319.
// With a two-pixel border contentsRect shrinks to 424 x 335, so these become 315, 404 and 424 x
// 315.
void TDLCSetupX::Layout() {
  panelClient_->setGeometry(contentsRect());
  bar_->move(10, panelClient_->height() - bar_->height());
  bar_->resize(panelClient_->width() - 10 - 10, bar_->height());
  clientClient_->setGeometry(0, 0, panelClient_->width(), bar_->y());
  // The form follows by hand, as no Qt layout manages the panel.
  if (stepForm_) stepForm_->setGeometry(clientClient_->rect());
}

// Some numbers share a shape, and those not listed, such as 0, -2 and -5, get the arrow, so every
// number has a result.
Qt::CursorShape CursorShapeOf(int cursor) {
  switch (cursor) {
    case -1: return Qt::BlankCursor;
    case -3: return Qt::CrossCursor;
    case -4: return Qt::IBeamCursor;
    case -6: return Qt::SizeBDiagCursor;
    case -7: return Qt::SizeVerCursor;
    case -8: return Qt::SizeFDiagCursor;
    case -9: return Qt::SizeHorCursor;
    case -10: return Qt::UpArrowCursor;
    case -11: case -17: return Qt::WaitCursor;
    case -12: return Qt::DragMoveCursor;
    case -13: case -18: return Qt::ForbiddenCursor;
    case -14: return Qt::SplitHCursor;
    case -15: return Qt::SplitVCursor;
    case -16: return Qt::DragCopyCursor;
    case -19: return Qt::BusyCursor;
    case -20: return Qt::WhatsThisCursor;
    case -21: return Qt::PointingHandCursor;
    case -22: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

void TDLCSetupX::SetCursorNumber(int cursor) {
  // Keeps the number itself, because the shape does not lead back to it: -11 and -17 both show the
  // wait cursor.
  cursor_ = cursor;
  // Zero removes the window's own cursor, so that the parent's applies again.
  if (cursor == 0) unsetCursor();
  else setCursor(CursorShapeOf(cursor));
}

void TDLCSetupX::SetAxBorderStyle(TxActiveFormBorderStyle style) {
  borderStyle_ = style;
  // The widths must match what paintEvent draws: one pixel for the line, two for the raised or
  // sunken panel. Otherwise the child panel would cover the border.
  const int width = style == TxActiveFormBorderStyle::afbNone ? 0 : style == TxActiveFormBorderStyle::afbSingle ? 1 : 2;
  setContentsMargins(width, width, width, width);
  // Has to follow the new margins, since Layout reads them through contentsRect.
  Layout();
  update();
}

bool TDLCSetupX::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Fire(kOnActivate);
  if (e->type() == QEvent::WindowDeactivate) Fire(kOnDeactivate);
  // The event is only observed; the base class still has to handle it.
  return QWidget::event(e);
}

// Does not look at the button or the position. Qt sends a release after each press of a double
// click, so the host gets a click, a double click and another click.
void TDLCSetupX::mouseReleaseEvent(QMouseEvent* e) {
  Fire(kOnClick);
  QWidget::mouseReleaseEvent(e);
}

void TDLCSetupX::mouseDoubleClickEvent(QMouseEvent* e) {
  Fire(kOnDblClick);
  QWidget::mouseDoubleClickEvent(e);
}

void TDLCSetupX::keyPressEvent(QKeyEvent* e) {
  // Keys that produce no text, such as the arrow keys, are not reported to the host.
  if (OnKeyPress && !e->text().isEmpty()) {
    short key = static_cast<short>(e->text().at(0).unicode());
    OnKeyPress(key);
    // The handler gets the key by reference and swallows it by setting 0. Any other change has no
    // effect, as the original event is passed on.
    if (key == 0) {
      e->accept();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

void TDLCSetupX::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (borderStyle_ != TxActiveFormBorderStyle::afbNone) {
    // Lives only in this block, so painting has ended before the host hears of the paint event.
    QPainter p(this);
    if (borderStyle_ == TxActiveFormBorderStyle::afbSingle) {
      p.setPen(palette().color(QPalette::WindowText));
      // drawRect with a thin pen reaches one pixel beyond the given width and height, so the right
      // and bottom lines would fall outside the window without the -1.
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
      qDrawWinPanel(&p, rect(), palette(), borderStyle_ == TxActiveFormBorderStyle::afbSunken);
    }
  }
  Fire(kOnPaint);
}

// Forms are borrowed: the old one is hidden and detached but not deleted, so it keeps its state
// for the next time it is shown. Null just empties the area.
void TDLCSetupX::ShowStepWidget(QWidget* form) {
  if (stepForm_) {
    stepForm_->hide();
    stepForm_->setParent(nullptr);
  }
  stepForm_ = form;
  if (!form) return;
  form->setParent(clientClient_);
  // Carries over a colour the host set while the form was not on show.
  form->setPalette(palette());
  form->setGeometry(clientClient_->rect());
  // Needed each time, because setParent hides a widget.
  form->show();
}

// Built on first use, without a parent, and kept for the life of the control. The bar text is
// taken once, at creation, while the number of program sets is asked for afresh at each call.
TfrmConnection* TDLCSetupX::ConnectionForm() {
  if (!connection_) {
    connection_ = std::make_unique<TfrmConnection>();
    connection_->Model.Bar.TextDone = SetupText(121) + "!";
    connection_->ProgramSetCount = [this] { return int(Manager().ProgramCollection.Count()); };
  }
  return connection_.get();
}

TfrmInfoDL* TDLCSetupX::InfoForm() {
  if (!info_) info_ = std::make_unique<TfrmInfoDL>(&Manager().ProgramCollection);
  return info_.get();
}

TfrmVUREDownload* TDLCSetupX::DownloadForm() {
  if (!download_) {
    download_ = std::make_unique<TfrmVUREDownload>();
    download_->ConfirmCancel = [this] {
      // 6 is the answer for Yes, as IDYES in Windows; anything else counts as no.
      return Ask(SetupText(79), TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo) == 6;
    };
  }
  return download_.get();
}

TfrmVUREInstall* TDLCSetupX::InstallForm() {
  if (!install_) install_ = std::make_unique<TfrmVUREInstall>();
  return install_.get();
}

TfrmVUREFinal* TDLCSetupX::FinalForm() {
  if (!final_) final_ = std::make_unique<TfrmVUREFinal>();
  return final_.get();
}

int TDLCSetupX::Ask(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  // A hook that is set answers in place of the message box, so no modal dialog opens.
  if (AskHook) return AskHook(text, type, buttons);
  return MessageDlg(QString::fromStdString(text), type, buttons, 0);
}

void TDLCSetupX::ShowStepForm(TSetupStep step) {
  switch (step) {
    case TSetupStep::Connection: return ShowStepWidget(ConnectionForm());
    case TSetupStep::InstallType: return ShowStepWidget(InfoForm());
    case TSetupStep::Download: return ShowStepWidget(DownloadForm());
    case TSetupStep::Install: return ShowStepWidget(InstallForm());
    case TSetupStep::Final: return ShowStepWidget(FinalForm());
    case TSetupStep::None: return ShowStepWidget(nullptr);
  }
}

void TDLCSetupX::FreeStepForm(TSetupStep step) {
  // Only the install type form is thrown away; the next InfoForm builds a new one from the
  // collection. The other forms stay.
  if (step != TSetupStep::InstallType || !info_) return;
  // Must come before the reset, or stepForm_ would point to a deleted widget.
  if (stepForm_ == info_.get()) ShowStepWidget(nullptr);
  info_.reset();
}

// This setter and the next two create their form when needed, so the model may fill a step before
// it is shown.
void TDLCSetupX::SetProgramCount(int count) { ConnectionForm()->Model.SetProgramCount(count); }
void TDLCSetupX::BindCollection(TDLProgramCollection* collection) { DownloadForm()->Model.SetCollection(collection); }
void TDLCSetupX::SetSuccess(bool success) { FinalForm()->Model.SetSuccess(success); }
void TDLCSetupX::SetOverallProgress(int percent) { bar_->SetPosition(percent); }

bool TDLCSetupX::AskLicence(const std::string& file) {
  TLicenseDlg dialog(this);
  dialog.LoadFile(QString::fromStdString(file));
  // Closing the dialog in any other way than by accepting it counts as a refusal.
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> TDLCSetupX::ChooseFolder(const std::string& description, const std::string& proposal) {
  TfrmFolderDlg dialog(this);
  dialog.SetDescription(QString::fromStdString(description));
  dialog.SetFolder(QString::fromStdString(proposal));
  // No value means cancelled, which the caller can tell apart from an empty folder name.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The dialog's folder may have the platform's separators; the caller gets forward slashes.
  return QDir::fromNativeSeparators(dialog.Folder()).toStdString();
}

// ---- the COM object --------------------------------------------------------------------------------

SetupCenterXObject::SetupCenterXObject() : control_(new TDLCSetupX()) {
  control_->Owner = static_cast<ISetupCenterX*>(this);
  control_->OnStatusText = [this](const std::string& text) { Fire(kOnStatusText, {Variant(text)}); };
  control_->OnFormEvent = [this](DispId event) { Fire(event); };
  // Passes the key to the host as a changeable argument and reads it back. If the host leaves 0,
  // keyPressEvent drops the key; a failed call or an emptied list leaves it unchanged.
  control_->OnKeyPress = [this](short& key) {
    if (!sink_) return;
    std::vector<Variant> args{Variant(static_cast<int32_t>(key))};
    Variant result;
    ExcepInfo excep;
    if (Failed(sink_->Invoke(kOnKeyPress, InvokeKind::Method, args, result, excep)) || args.empty()) return;
    try {
      key = static_cast<short>(args[0].AsInteger());
    } catch (const std::exception&) {
      // A value the host left that is no number keeps the key.
    }
  };
}

// The order matters: the host hears of the end while its sink is still held. The hooks are cleared
// before the window is deleted, because they capture this object and closing the window can still
// raise events.
SetupCenterXObject::~SetupCenterXObject() {
  Fire(kOnDestroy);
  sink_.Reset();
  if (control_) {
    control_->Owner = nullptr;
    control_->OnStatusText = nullptr;
    control_->OnFormEvent = nullptr;
    control_->OnKeyPress = nullptr;
    delete control_.data();
  }
}

// Events are one-way: without a sink nothing happens, and the host's result and errors are
// ignored.
void SetupCenterXObject::Fire(DispId event, std::vector<Variant> args) {
  if (!sink_) return;
  Variant result;
  ExcepInfo excep;
  sink_->Invoke(event, InvokeKind::Method, args, result, excep);
}

HRESULT SetupCenterXObject::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  // Answered here because the base class handles the remaining interfaces. The AddRef belongs to
  // the pointer handed out, and the caller releases it.
  if (iid == planner::IQtControl::Iid) {
    *out = static_cast<planner::IQtControl*>(this);
    AddRef();
    return S_OK;
  }
  return DispatchObject::QueryInterface(iid, out);
}

HRESULT SetupCenterXObject::Advise(IDispatch* sink) {
  // There is one sink at a time: a new one replaces the old, and null ends the events.
  sink_ = ComPtr<IDispatch>(sink);
  return S_OK;
}

HRESULT SetupCenterXObject::RefreshModuleClasses() {
  if (!control_) return E_FAIL;
  return control_->Model().RefreshModuleClasses();
}

HRESULT SetupCenterXObject::Execute(bool* value) {
  return Safe([&] {
    // Set before anything can throw, so the caller reads false after a failure. The pointer itself
    // may be null.
    if (value) *value = false;
    if (!control_) throw ComError(E_FAIL, "Die Setup-Steuerung ist geschlossen.");
    const bool answer = control_->Model().Execute();
    if (value) *value = answer;
  });
}

// Built at the first call and then shared by all objects. The handlers therefore get their object
// as a parameter and must not capture one; what a host sets lives in the object.
const DispatchTable<SetupCenterXObject>& SetupCenterXObject::Dispatch() {
  static const DispatchTable<SetupCenterXObject> table = [] {
    using P = ParamType;
    DispatchTable<SetupCenterXObject> t;
    // Every property goes through this check, even those that don't need the window, so that all
    // of them fail alike once the control is closed.
    auto control = [](SetupCenterXObject& self) -> TDLCSetupX& {
      if (!self.control_) throw ComError(E_FAIL, "Die Setup-Steuerung ist geschlossen.");
      return *self.control_;
    };
    t.PropertyGet("Visible", 1, [control](SetupCenterXObject& s) { return Variant(control(s).isVisible()); });
    t.PropertyPut("Visible", 1, P::Boolean,
                  [control](SetupCenterXObject& s, const Variant& v) { control(s).setVisible(v.AsBoolean()); });
    t.PropertyGet("Caption", -518,
                  [control](SetupCenterXObject& s) { return Variant(control(s).windowTitle().toStdString()); });
    t.PropertyPut("Caption", -518, P::String, [control](SetupCenterXObject& s, const Variant& v) {
      control(s).setWindowTitle(QString::fromStdString(v.AsString()));
    });
    t.PropertyGet("Color", -501, [control](SetupCenterXObject& s) {
      const QColor c = control(s).palette().color(QPalette::Window);
      // Red sits in the lowest byte: the colour 0, 0, 128 reads as 8388608.
      return Variant(static_cast<int32_t>(c.red() | c.green() << 8 | c.blue() << 16));
    });
    t.PropertyPut("Color", -501, P::Integer, [control](SetupCenterXObject& s, const Variant& v) {
      const int64_t bgr = v.AsInteger();
      TDLCSetupX& c = control(s);
      // Bits above the lowest 24 are dropped.
      const QColor color(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
      QPalette palette = c.palette();
      palette.setColor(QPalette::Window, color);
      c.setPalette(palette);
      // The bar is given the colour in its own palette and repainted. A step form takes it over in
      // ShowStepWidget.
      QPalette bar = c.zorProgressorAll()->palette();
      bar.setColor(QPalette::Window, color);
      c.zorProgressorAll()->setPalette(bar);
      c.zorProgressorAll()->update();
    });
    t.PropertyGet("Enabled", -514, [control](SetupCenterXObject& s) { return Variant(control(s).isEnabled()); });
    t.PropertyPut("Enabled", -514, P::Boolean,
                  [control](SetupCenterXObject& s, const Variant& v) { control(s).setEnabled(v.AsBoolean()); });
    t.PropertyGet("Font", -512, [control](SetupCenterXObject& s) { return Variant(control(s).font().toString().toStdString()); });
    t.PropertyPut("Font", -512, P::String, [control](SetupCenterXObject& s, const Variant& v) {
      QFont font;
      // Expects the format of QFont::toString, which the getter returns. A text that can't be read
      // leaves the font as it was.
      if (!font.fromString(QString::fromStdString(v.AsString()))) throw ComError(E_INVALIDARG, "Keine Schriftangabe: " + v.AsString());
      control(s).setFont(font);
    });
    // Form properties with an effect on the window.
    t.PropertyGet("AxBorderStyle", 4,
                  [control](SetupCenterXObject& s) { return Variant(static_cast<int32_t>(control(s).AxBorderStyle())); });
    t.PropertyPut("AxBorderStyle", 4, P::Integer, [control](SetupCenterXObject& s, const Variant& v) {
      const int64_t style = v.AsInteger();
      // Checked before the cast, so the enumeration never holds a value without a style.
      if (style < 0 || style > 3) throw ComError(E_INVALIDARG, "Ungültiger Rahmenstil " + std::to_string(style));
      control(s).SetAxBorderStyle(static_cast<TxActiveFormBorderStyle>(style));
    });
    t.PropertyGet("PixelsPerInch", 6, [control](SetupCenterXObject& s) {
      // Zero stands for not set and gives the screen's own value.
      return Variant(static_cast<int32_t>(s.pixelsPerInch_ ? s.pixelsPerInch_ : control(s).logicalDpiY()));
    });
    t.PropertyPut("PixelsPerInch", 6, P::Integer, [control](SetupCenterXObject& s, const Variant& v) {
      const int64_t dpi = v.AsInteger();
      // The lower limit of 1 keeps zero free for that meaning. The number is only stored and does
      // not rescale the window.
      if (dpi < 1 || dpi > 10000) throw ComError(E_INVALIDARG, "Ungültige Auflösung " + std::to_string(dpi));
      (void)control(s);
      s.pixelsPerInch_ = static_cast<int>(dpi);
    });
    t.PropertyGet("Active", 9, [control](SetupCenterXObject& s) { return Variant(control(s).isActiveWindow()); });
    t.PropertyGet("AlignDisabled", 13, [control](SetupCenterXObject& s) {
      (void)control(s);
      return Variant(false);
    });
    t.PropertyGet("VisibleDockClientCount", 14, [control](SetupCenterXObject& s) {
      (void)control(s);
      return Variant(int32_t{0});
    });
    t.PropertyGet("Cursor", 15, [control](SetupCenterXObject& s) { return Variant(static_cast<int32_t>(control(s).CursorNumber())); });
    t.PropertyPut("Cursor", 15, P::Integer, [control](SetupCenterXObject& s, const Variant& v) {
      const int64_t cursor = v.AsInteger();
      if (cursor < INT16_MIN || cursor > INT16_MAX) throw ComError(E_INVALIDARG, "Ungültiger Mauszeiger " + std::to_string(cursor));
      control(s).SetCursorNumber(static_cast<int>(cursor));
    });
    // Form properties that keep what the host set (the window has no counterpart).
    const std::tuple<const char*, DispId, P, Variant, int> stored[] = {
        {"AutoScroll", 2, P::Boolean, Variant(false), 0},    {"AutoSize", 3, P::Boolean, Variant(false), 0},
        {"KeyPreview", 5, P::Boolean, Variant(false), 0},    {"PrintScale", 7, P::Integer, Variant(int32_t{1}), 2},
        {"Scaled", 8, P::Boolean, Variant(true), 0},         {"DropTarget", 10, P::Boolean, Variant(false), 0},
        {"HelpFile", 11, P::String, Variant(""), 0},         {"DoubleBuffered", 12, P::Boolean, Variant(false), 0},
        {"HelpType", 16, P::Integer, Variant(int32_t{1}), 1}, {"HelpKeyword", 17, P::String, Variant(""), 0},
    };
    // Each row holds name, id, type, initial value and highest number. The values are copied into
    // the lambdas by name, as C++17 does not let a lambda capture structured bindings directly.
    for (const auto& [name, id, type, initial, highest] : stored) {
      const std::string key = name;
      t.PropertyGet(name, id, [control, key, initial = initial](SetupCenterXObject& s) {
        (void)control(s);
        const auto found = s.stored_.find(key);
        // The initial value is returned without being stored, so stored_ holds only what the host
        // has set.
        return found == s.stored_.end() ? initial : found->second;
      });
      t.PropertyPut(name, id, type, [control, key, type = type, highest = highest](SetupCenterXObject& s, const Variant& v) {
        (void)control(s);
        // Numbers run from 0 to the row's limit, so PrintScale takes 0 to 2 and HelpType 0 or 1.
        // For the other types the limit is not looked at.
        if (type == P::Integer && (v.AsInteger() < 0 || v.AsInteger() > highest))
          throw ComError(E_INVALIDARG, "Ungültiger Wert " + std::to_string(v.AsInteger()) + " für " + key);
        // Booleans and numbers are converted to the declared type, so the host reads that type
        // back whatever it passed in.
        s.stored_[key] = type == P::Boolean ? Variant(v.AsBoolean()) : type == P::Integer ? Variant(static_cast<int32_t>(v.AsInteger())) : v;
      });
    }
    t.Method("AboutBox", -552, {}, [control](SetupCenterXObject& s, DispatchCall&) {
      TDLCSetupX& c = control(s);
      TDLCSetupXAbout about(&c);
      // Centres the box on the free screen area, not over the control. With 1920 x 1040 free from
      // 0, 0 the centres are 959, 519 and 133, 63, so it moves to 826, 456. Without a screen Qt
      // chooses the place.
      if (const QScreen* screen = c.screen()) about.move(screen->availableGeometry().center() - about.rect().center());
      about.exec();
    });
    t.Method("Execute", kDispExecute, {{"Value", P::Boolean, ParamDirection::Out}},
             [](SetupCenterXObject& s, DispatchCall& c) {
               bool value = false;
               // Execute returns its errors as a HRESULT, so it is checked before a value is
               // handed out.
               CheckResult(s.Execute(&value));
               c.Out(0) = Variant(value);
             });
    const std::pair<const char*, DispId> texts[] = {
        {"IPAddress", kDispIPAddress}, {"Programs", kDispPrograms}, {"Details", kDispDetails}};
    for (const auto& [name, id] : texts) {
      const std::string key = name;
      // Returns a reference into the model, so getter and setter share one lookup. Any name but
      // the first two means Details; a further row in texts needs a case here.
      auto field = [control, key](SetupCenterXObject& s) -> std::string& {
        TSetupControlModel& m = control(s).Model();
        return key == "IPAddress" ? m.IPAddress : key == "Programs" ? m.Programs : m.Details;
      };
      t.PropertyGet(name, id, [field](SetupCenterXObject& s) { return Variant(field(s)); });
      t.PropertyPut(name, id, P::String, [field](SetupCenterXObject& s, const Variant& v) { field(s) = v.AsString(); });
    }
    // Here the HRESULT is itself the value the host gets, so a closed control shows up as the
    // number E_FAIL and not as a failed call.
    t.Method("RefreshModuleClasses", kDispRefreshModuleClasses, {{"Value", P::Integer, ParamDirection::Out}},
             [](SetupCenterXObject& s, DispatchCall& c) { c.Out(0) = Variant(static_cast<int32_t>(s.RefreshModuleClasses())); });
    t.PropertyGet("Lang", kDispLang,
                  [control](SetupCenterXObject& s) { return Variant(static_cast<int32_t>(control(s).Model().Lang())); });
    t.PropertyPut("Lang", kDispLang, P::Integer, [control](SetupCenterXObject& s, const Variant& v) {
      control(s).Model().SetLang(static_cast<int>(v.AsInteger()));
    });
    t.PropertyGet("Executed", kDispExecuted,
                  [control](SetupCenterXObject& s) { return Variant(control(s).Model().Executed()); });
    t.PropertyPut("Executed", kDispExecuted, P::Boolean, [control](SetupCenterXObject& s, const Variant& v) {
      control(s).Model().SetExecuted(v.AsBoolean());
    });
    return t;
  }();
  return table;
}

}  // namespace setupcenter
