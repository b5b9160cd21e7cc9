/*
 * Builds the setup run's step forms and dialogs in code and connects them to form models. A step
 * form holds its model as a member: user actions go into the model, and when the model calls its
 * Changed callback, Sync copies the model's fields back to the widgets. TStepForm drives the
 * layout through the virtual FormShow and FormResize, which run from Qt's show and resize events.
 * The optional files dialog borrows the installation type form's model by reference and writes to
 * it while open. The licence and folder dialogs have no model; their callers use accessors and the
 * dialog result.
 */
#include "setupcenter/ui/StepForms.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "setupcenter/core/RtfText.h"
#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/ui/ProgressCyl.h"
#include "setupcenter/ui/TrCtrls.h"

namespace setupcenter {

namespace {

// The forms here call this while they are being built, so a caption keeps the text SetupText
// returned at that moment. The language has to be chosen before a form is created.
QString T(int number) { return QString::fromStdString(SetupText(number)); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The maximum goes in before the position, so the new position arrives when its own range is
// already set. The download form does not use this helper, because its bars ignore Visible.
void SetBar(TzorProgressor* bar, const TBarValue& value) {
  bar->SetMax(value.Max);
  bar->SetPosition(value.Position);
  bar->setVisible(value.Visible);
}

}  // namespace

QString PictureFile(const QString& resource) {
  // Built once, on the first call. A new picture needs an entry here as well as an SVG in the
  // resources: "CONN01_WMF" becomes ":/setupcenter/conn01.svg", while a name without an entry
  // gives an empty string, which Loaded and paintEvent both handle.
  static const QMap<QString, QString> files = {
      {"HIGHTECH_WMF", "hightech"},         {"CONN01_WMF", "conn01"},     {"MAINFRAME_WMF", "mainframe"},
      {"CLIENT_WMF", "client"},             {"DOCUMENT_WMF", "document"}, {"FOLDERCLOSE_WMF", "folderclose"},
      {"QUIBBYLICENCE_WMF", "quibbylicence"}, {"QUIBBYOK_WMF", "quibbyok"}, {"QUIBBYRIDDLE_WMF", "quibbyriddle"}};
  const auto it = files.find(resource);
  return it == files.end() ? QString() : ":/setupcenter/" + *it + ".svg";
}

TSetupPicture::TSetupPicture(const QString& resource, bool proportional, QWidget* parent)
    : QWidget(parent), resource_(resource), proportional_(proportional) {
  setObjectName(resource);
  // Mouse events pass through to the widget below, so a picture lying over other parts of a form
  // does not swallow clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Looks the file up anew on each call, so the answer belongs to the current resource. It proves
// that the file exists, not that it holds a drawable SVG; paintEvent checks that separately.
bool TSetupPicture::Loaded() const {
  const QString file = PictureFile(resource_);
  return !file.isEmpty() && QFile::exists(file);
}

void TSetupPicture::SetResource(const QString& resource) {
  resource_ = resource;
  update();
}

void TSetupPicture::paintEvent(QPaintEvent*) {
  // The SVG is loaded again for each paint, which is why SetResource needs no more than a new name
  // and an update(). An unknown name or unreadable file leaves the renderer invalid and the widget
  // simply stays empty.
  QSvgRenderer renderer(PictureFile(resource_));
  if (!renderer.isValid()) return;
  QPainter p(this);
  QRectF target = rect();
  if (proportional_) {
    QSizeF size = renderer.defaultSize();
    // Grows or shrinks the picture to the largest size that fits, then centres it. A 100 x 50
    // picture in an 80 x 80 widget becomes 80 x 40 and starts at (0, 20). Without proportional_ it
    // fills the whole widget.
    size.scale(target.size(), Qt::KeepAspectRatio);
    target = QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  }
  renderer.render(&p, target);
}

// The form starts without a parent, so its creator has to place it in a parent widget or delete
// it. The resize here happens while the form is hidden; Qt delivers the resize event before the
// form is shown, when background_ exists and the derived constructor has finished.
TStepForm::TStepForm(const char* name, int width, int height) : QWidget(nullptr) {
  setObjectName(name);
  resize(width, height);
  QFont f = font();
  // Child widgets inherit this font, so labels and buttons that set none of their own use 11
  // pixels too. A size in pixels keeps the text in step with the fixed pixel layout of the forms.
  f.setPixelSize(11);
  setFont(f);
  background_ = new TSetupPicture("HIGHTECH_WMF", false, this);
  background_->setObjectName("ImageBackground");
  // Puts the picture at the bottom of the stacking order, beneath the controls that the derived
  // constructors add.
  background_->lower();
}

// The background follows the full form area first; FormResize then places the derived form's own
// widgets. A derived form overrides FormResize rather than this event, so the background cannot be
// forgotten.
void TStepForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  background_->setGeometry(rect());
  FormResize();
}

void TStepForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // FormShow comes first because it may change what the form displays; the layout that follows
  // then works with the updated widgets.
  FormShow();
  FormResize();
}

// ---- connection -----------------------------------------------------------------------------------

TfrmConnection::TfrmConnection() : TStepForm("frmConnection", 366, 288) {
  conn_ = new TSetupPicture("CONN01_WMF", false, this);
  conn_->setObjectName("ImageConn1");
  conn_->resize(80, 40);
  mainframe_ = new TSetupPicture("MAINFRAME_WMF", true, this);
  mainframe_->setObjectName("ImageMainframe");
  mainframe_->resize(64, 96);
  client_ = new TSetupPicture("CLIENT_WMF", true, this);
  client_->setObjectName("ImageClient");
  client_->resize(80, 80);
  text_ = new TSetupPicture("DOCUMENT_WMF", true, this);
  text_->setObjectName("ImageText");
  text_->resize(40, 50);
  folder_ = new TSetupPicture("FOLDERCLOSE_WMF", true, this);
  folder_->setObjectName("ImageFolder");
  folder_->resize(56, 44);
  licence_ = new TSetupPicture("QUIBBYLICENCE_WMF", true, this);
  licence_->setObjectName("ImageQuibbyLicence");
  licence_->resize(90, 120);
  status_ = new QLabel(this);
  status_->setObjectName("lblStatus");
  status_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  status_->setWordWrap(true);
  bar_ = new TzorProgressor(this);
  bar_->setObjectName("ProgressDownload");
  bar_->ForeColor = QColor(0, 128, 0);
  // The callback captures this, which is sound because Model is a member of the form and goes away
  // with it. The Sync after it brings the new widgets to the model's starting state without
  // waiting for a first change.
  Model.Changed = [this] { Sync(); };
  Sync();
}

// ProgramSetCount has to be set before the form is shown; without it the model is told 0. Sync is
// called directly, so the widgets are current whether or not the model reports a change.
void TfrmConnection::FormShow() {
  Model.FormShow(ProgramSetCount ? ProgramSetCount() : 0);
  Sync();
}

void TfrmConnection::FormResize() {
  const int w = width(), h = height();
  // The connection picture is placed first because the two computers are attached to its sides. At
  // 366 x 288 it lands at (143, 124), the mainframe at (79, 96) and the client at (223, 104), so
  // the three touch without overlapping horizontally.
  conn_->move((w - conn_->width()) / 2, (h - conn_->height()) / 2);
  mainframe_->move(conn_->x() - mainframe_->width(), (h - mainframe_->height()) / 2);
  client_->move(conn_->x() + conn_->width(), (h - client_->height()) / 2);
  // Licence, folder and document are positioned from one common corner and move together with the
  // mainframe. At the starting size the corner is (79, 80), which puts the folder at (151, 168)
  // and the document at (191, 176).
  const QPoint figure(mainframe_->x(), mainframe_->y() - 16);
  licence_->move(figure);
  folder_->move(figure + QPoint(72, 88));
  text_->move(figure + QPoint(112, 96));
  bar_->setGeometry(10, h - 30, w - 20, 20);
  // The label is 44 high and starts 78 above the bottom edge, so it ends 4 pixels above the bar,
  // whose top is 30 above that edge.
  status_->setGeometry(0, h - 78, w, 44);
}

void TfrmConnection::Sync() {
  status_->setText(Q(Model.Status));
  conn_->setVisible(Model.ConnectionVisible);
  mainframe_->setVisible(Model.MainframeVisible);
  client_->setVisible(Model.ClientVisible);
  text_->setVisible(Model.TextVisible);
  folder_->setVisible(Model.FolderVisible);
  licence_->setVisible(Model.LicenceFigureVisible);
  // The finished text is set before SetBar, so it is in place when the bar reaches its maximum.
  bar_->TextDone = Q(Model.Bar.TextDone);
  SetBar(bar_, Model.Bar);
}

// ---- installation type -------------------------------------------------------------------------------

TfrmInfoDL::TfrmInfoDL(TDLProgramCollection* collection) : TStepForm("frmInfoDL", 364, 252), Model(collection) {
  group_ = new TTrRadioGroup(this);
  group_->setObjectName("rgrInstall");
  group_->setTitle(T(91));
  group_->SetItems({T(93), T(94), T(95)});
  group_->setGeometry(12, 12, 160, 110);
  group_->setEnabled(false);
  // The group stores the new index before it calls OnClick, so ItemIndex() already returns the
  // user's choice. SetItemIndex in Sync does not come back through here, since setting a button
  // from code emits no clicked signal; otherwise model and form would call each other in a loop.
  group_->OnClick = [this] { Model.SetItemIndex(group_->ItemIndex()); };
  auto* sizes = new QGroupBox(T(92), this);
  sizes->setObjectName("grbSize");
  sizes_ = sizes;
  auto* grid = new QVBoxLayout(sizes);
  // Adds a label to the size box and returns it. The captions are dropped because they stay fixed,
  // while the two value labels are kept for Sync and show "---" until then.
  auto label = [&](const QString& text, const char* name) {
    auto* l = new QLabel(text, sizes);
    l->setObjectName(name);
    grid->addWidget(l);
    return l;
  };
  label(T(96), "lblPackedSizeCaption");
  packed_ = label("---", "lblPackedSize");
  label(T(97), "lblUnpackedSizeCaption");
  unpacked_ = label("---", "lblUnpackedSize");
  description_ = new QLabel(this);
  description_->setObjectName("lblDescription");
  description_->setWordWrap(true);
  install_ = new QPushButton(T(98), this);
  install_->setObjectName("btnInstall");
  install_->setEnabled(false);
  details_ = new QPushButton("...", this);
  details_->setObjectName("btnDetails");
  details_->setFixedSize(17, 17);
  details_->hide();
  QObject::connect(install_, &QPushButton::clicked, this, [this] { Model.Install(); });
  QObject::connect(details_, &QPushButton::clicked, this, [this] {
    // The dialog works directly on this form's Model and exec blocks until it closes, so the
    // reference stays valid. Ticks are written to the model as they are made, hence the result of
    // exec is not looked at, and Model.Click() runs however the dialog was closed.
    TfrmVUREOptionalFilesDlg dialog(Model, this);
    dialog.exec();
    Model.Click();
  });
  Model.Changed = [this] { Sync(); };
  Sync();
}

void TfrmInfoDL::FormResize() {
  description_->setGeometry(12, 132, width() - 24, height() - 132 - 44);
  // The size box takes the space right of the radio group and ends flush with the description. At
  // a width of 364 the group ends at 172, the box starts at 184 and is 12 + 340 - 184 = 168 wide,
  // so both end at 352.
  sizes_->setGeometry(group_->x() + group_->width() + 12, 12,
                      description_->x() + description_->width() - (group_->x() + group_->width() + 12), 110);
  install_->setGeometry(width() - 12 - 90, height() - 12 - 25, 90, 25);
  // The details button belongs to the third choice. Button() throws for an index out of range, so
  // the count is checked first.
  if (group_->Items().size() > 2) {
    const QRadioButton* last = group_->Button(2);
    // Button positions are relative to the group, so the group's own offset is added. The radio
    // button is as wide as its column, so sizeHint is used to find where its text ends.
    details_->move(group_->x() + last->x() + last->sizeHint().width() + 4, group_->y() + last->y() + 2);
  }
}

void TfrmInfoDL::Sync() {
  group_->setEnabled(Model.ChoiceEnabled);
  group_->SetItemIndex(Model.ItemIndex);
  details_->setVisible(Model.DetailsVisible);
  install_->setEnabled(Model.InstallEnabled);
  description_->setText(Q(Model.Description));
  packed_->setText(Q(Model.PackedSize));
  unpacked_->setText(Q(Model.UnpackedSize));
}

// ---- download ------------------------------------------------------------------------------------

TfrmVUREDownload::Group TfrmVUREDownload::MakeGroup(const QString& title, const QColor& color, const char* name) {
  // Returns the pointers by value; the widgets themselves belong to the box, and the box to the
  // form. The bar spans both columns of row 0, and the five captions with their values fill rows 1
  // to 5.
  Group g;
  auto* box = new QGroupBox(title, this);
  box->setObjectName(name);
  g.box = box;
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setVerticalSpacing(1);
  g.bar = new TzorProgressor(box);
  g.bar->setFixedSize(160, 18);
  g.bar->ForeColor = color;
  layout->addWidget(g.bar, 0, 0, 1, 2);
  const int texts[] = {81, 82, 83, 84, 85};
  // Addresses of the label fields in g, in the same order as the caption numbers above. The two
  // arrays have to be changed together, or a value ends up beside the wrong caption.
  QLabel** values[] = {&g.size, &g.received, &g.elapsed, &g.remaining, &g.speed};
  for (int i = 0; i < 5; ++i) {
    layout->addWidget(new QLabel(T(texts[i]), box), i + 1, 0);
    *values[i] = new QLabel(box);
    layout->addWidget(*values[i], i + 1, 1);
  }
  return g;
}

TfrmVUREDownload::TfrmVUREDownload() : TStepForm("frmVUREDownload", 393, 244) {
  auto* client = new TSetupPicture("CLIENT_WMF", true, this);
  client->setObjectName("ImageClient");
  client->setGeometry(120, 4, 56, 56);
  auto* server = new TSetupPicture("MAINFRAME_WMF", true, this);
  server->setObjectName("ImageMainframe");
  server->setGeometry(220, 4, 40, 56);
  file_ = new QLabel(this);
  file_->setObjectName("lblFile");
  file_->setAlignment(Qt::AlignCenter);
  cancel_ = new QToolButton(this);
  cancel_->setObjectName("btnCancel");
  cancel_->setText(QString::fromUtf8("\u2715"));
  cancel_->setAutoRaise(true);
  cancel_->setToolTip("Download abbrechen");
  fileGroup_ = MakeGroup(T(26) + ":", QColor(255, 0, 0), "grbFile");
  allGroup_ = MakeGroup(T(80), QColor(0, 128, 0), "grbAll");
  fileGroup_.bar->setObjectName("prgFile");
  allGroup_.bar->setObjectName("prgAll");
  fileGroup_.bar->TextDone = allGroup_.bar->TextDone = T(121) + "!";
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  // Tick runs once a second while the timer is active. The timer is not started here; Sync does
  // that when the model sets TimerOn.
  QObject::connect(timer_, &QTimer::timeout, this, [this] { Model.Tick(); });
  QObject::connect(cancel_, &QToolButton::clicked, this, [this] {
    // Without a ConfirmCancel callback the download is cancelled at once. The timer keeps running
    // while the question is open, so a "no" leaves everything as it was.
    if (!ConfirmCancel || ConfirmCancel()) {
      // Stopped first so that no further Tick is due while the model cancels. A later Sync starts
      // it again if Model.TimerOn is still set.
      timer_->stop();
      Model.Cancel();
    }
  });
  Model.Changed = [this] { Sync(); };
  Sync();
}

void TfrmVUREDownload::FormResize() {
  const int w = width();
  cancel_->setGeometry(w - 24, 2, 22, 22);
  file_->setGeometry(0, 62, w, 16);
  // Two equal boxes with a gap of 8. At a width of 393, w / 2 is 196: the left box covers 8 to 192
  // and the right one starts at 200, each 184 wide, which leaves room for the fixed bar of 160.
  fileGroup_.box->setGeometry(8, 80, w / 2 - 12, height() - 86);
  allGroup_.box->setGeometry(w / 2 + 4, 80, w / 2 - 12, height() - 86);
}

void TfrmVUREDownload::Sync() {
  file_->setText(Q(Model.FileName));
  auto show = [](Group& g, const TDownloadFormModel::Figures& f, const TBarValue& bar) {
    g.size->setText(Q(f.Size));
    g.received->setText(Q(f.Received));
    g.elapsed->setText(Q(f.Elapsed));
    g.remaining->setText(Q(f.Remaining));
    g.speed->setText(Q(f.Speed));
    g.bar->SetMax(bar.Max);
    g.bar->SetPosition(bar.Position);
  };
  show(fileGroup_, Model.File, Model.FileBar);
  show(allGroup_, Model.All, Model.AllBar);
  // The timer is started only when it is idle. Starting a running QTimer restarts its interval, so
  // progress updates arriving faster than once a second would keep pushing Tick back and it would
  // not fire.
  if (Model.TimerOn && !timer_->isActive()) timer_->start();
  if (!Model.TimerOn && timer_->isActive()) timer_->stop();
}

// ---- install -------------------------------------------------------------------------------------

TfrmVUREInstall::TfrmVUREInstall() : TStepForm("frmVUREInstall", 393, 239) {
  // The three bars differ in name, colour, left edge and the number passed to BarText. They are 20
  // wide and 24 apart, so the last ends at 84, clear of the labels that start at 96.
  auto make = [&](const char* name, const QColor& color, int left, int prefix) {
    auto* bar = new TzorProgressor(this);
    bar->setObjectName(name);
    bar->setGeometry(left, 8, 20, 222);
    bar->SetVertical(true);
    bar->ForeColor = color;
    QFont f("Arial");
    f.setPixelSize(12);
    f.setBold(true);
    bar->setFont(f);
    // Replaces the bar's own text while it paints. prefix is captured by value because the
    // callback outlives this call of make.
    bar->OnPaintText = [prefix](QString& text, int percent) {
      text = Q(TInstallFormModel::BarText(prefix, percent));
    };
    return bar;
  };
  verify_ = make("prgVerify", QColor(0, 255, 0), 16, 100);
  install_ = make("prgInstall", QColor(0, 128, 0), 40, 91);
  modules_ = make("prgModules", QColor(128, 128, 0), 64, 101);
  headline_ = new QLabel(T(99), this);
  headline_->setObjectName("lblHeadLine");
  QFont bold = headline_->font();
  bold.setBold(true);
  headline_->setFont(bold);
  headline_->setAlignment(Qt::AlignCenter);
  info_ = new QLabel(this);
  info_->setObjectName("lblInfo");
  info_->setAlignment(Qt::AlignCenter);
  info_->setWordWrap(true);
  Model.Changed = [this] { Sync(); };
  Sync();
}

void TfrmVUREInstall::FormResize() {
  // Only the height follows the form; the positions from the constructor stay. At the starting
  // height of 239 this gives 222, the height set there.
  for (auto* bar : {verify_, install_, modules_}) bar->resize(20, height() - 17);
  headline_->setGeometry(96, 40, width() - 110, 20);
  info_->setGeometry(96, 80, width() - 110, 80);
}

void TfrmVUREInstall::Sync() {
  info_->setText(Q(Model.Info));
  SetBar(verify_, Model.Verify);
  SetBar(install_, Model.Install);
  SetBar(modules_, Model.Modules);
}

// ---- final ----------------------------------------------------------------------------------------

TfrmVUREFinal::TfrmVUREFinal() : TStepForm("frmVUREFinal", 393, 239) {
  figure_ = new TSetupPicture("QUIBBYOK_WMF", true, this);
  figure_->setObjectName("ImageQuibby");
  figure_->resize(207, 161);
  figure_->hide();
  final_ = new QLabel(this);
  final_->setObjectName("lblFinal");
  QFont f = final_->font();
  f.setBold(true);
  f.setPixelSize(16);
  final_->setFont(f);
  final_->setAlignment(Qt::AlignCenter);
  // No Sync follows here, so the label stays empty and the figure hidden until the model reports
  // its first change.
  Model.Changed = [this] { Sync(); };
}

void TfrmVUREFinal::FormResize() {
  // The figure is centred and then raised by 11 to make room for the text. At 393 x 239 it sits at
  // (93, 28) and ends at 189, and the label starts at 200.
  figure_->move((width() - figure_->width()) / 2, (height() - figure_->height()) / 2 - 11);
  final_->setGeometry(0, height() - 39, width(), 24);
}

void TfrmVUREFinal::Sync() {
  final_->setText(Q(Model.Text));
  // The resource has to be set before Loaded() is asked, because Loaded() checks the current one.
  // A picture name without a file hides the figure even when the model wants it visible.
  figure_->SetResource(Q(Model.Picture));
  figure_->setVisible(Model.PictureVisible && figure_->Loaded());
}

// ---- licence ---------------------------------------------------------------------------------------

TLicenseDlg::TLicenseDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("LicenseDlg");
  setWindowTitle(T(107));
  resize(792, 566);
  setMinimumSize(430, 300);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(11, 11, 11, 0);
  text_ = new QTextEdit(this);
  text_->setObjectName("RichEditLicence");
  text_->setReadOnly(true);
  layout->addWidget(text_, 1);
  auto* bottom = new QWidget(this);
  bottom->setObjectName("PanelBottom");
  bottom->setFixedHeight(45);
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(0, 0, 0, 0);
  check_ = new QCheckBox(T(108), bottom);
  check_->setObjectName("ckbOK");
  ok_ = new QPushButton("OK", bottom);
  ok_->setObjectName("OKBtn");
  ok_->setFixedSize(92, 25);
  ok_->setEnabled(false);
  ok_->setDefault(true);
  cancel_ = new QPushButton(T(109), bottom);
  cancel_->setObjectName("CancelBtn");
  cancel_->setFixedSize(92, 25);
  row->addWidget(check_);
  row->addStretch(1);
  row->addWidget(ok_);
  row->addWidget(cancel_);
  layout->addWidget(bottom);
  // OK follows the check box both ways, so removing the tick disables it again. It is the default
  // button, but while disabled it does not react to Enter, so the licence cannot be accepted that
  // way without the tick.
  QObject::connect(check_, &QCheckBox::toggled, ok_, &QPushButton::setEnabled);
  QObject::connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TLicenseDlg::LoadFile(const QString& fileName) {
  // Read in binary so the RTF converter receives the bytes unchanged. A file that cannot be opened
  // yields an empty string, not an error. The check box is left alone, so loading another text
  // does not remove an existing tick.
  std::ifstream in(fileName.toStdString(), std::ios::binary);
  const std::string rtf((std::istreambuf_iterator<char>(in)), {});
  text_->setPlainText(Q(RtfToPlainText(rtf)));
}

// ---- folder ----------------------------------------------------------------------------------------

TfrmFolderDlg::TfrmFolderDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("frmFolderDlg");
  setWindowTitle(T(120));
  setFixedSize(313, 188);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 0);
  layout->setSpacing(0);
  // The question and the folder inside a sunken frame, the buttons below it.
  auto* bevel = new QFrame(this);
  bevel->setObjectName("bvlClient");
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* inner = new QVBoxLayout(bevel);
  inner->setContentsMargins(12, 10, 12, 12);
  description_ = new QLabel(bevel);
  description_->setObjectName("lblDescription");
  description_->setWordWrap(true);
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  inner->addWidget(description_, 1);
  // Created without a parent; inner->addLayout below takes ownership of it.
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  folder_ = new QLineEdit(bevel);
  folder_->setObjectName("edtFolder");
  auto* browse = new QPushButton("...", bevel);
  browse->setObjectName("btnFolder");
  browse->setFixedSize(27, 24);
  row->addWidget(folder_);
  row->addWidget(browse);
  inner->addLayout(row);
  layout->addWidget(bevel, 1);
  auto* bottom = new QWidget(this);
  bottom->setObjectName("PanelBottom");
  bottom->setFixedHeight(38);
  auto* buttons = new QHBoxLayout(bottom);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  auto* ok = new QPushButton("OK", bottom);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  ok->setFixedSize(75, 25);
  auto* cancel = new QPushButton(T(109), bottom);
  cancel->setObjectName("btnCancel");
  cancel->setFixedSize(75, 25);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addWidget(bottom);
  QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  QObject::connect(browse, &QPushButton::clicked, this, [this] {
    // The picker starts at the folder currently typed. It returns an empty string when cancelled,
    // and the typed folder is then kept.
    const QString chosen = QFileDialog::getExistingDirectory(this, T(120), folder_->text());
    if (!chosen.isEmpty()) folder_->setText(chosen);
  });
}

void TfrmFolderDlg::SetDescription(const QString& text) { description_->setText(text); }
// The text exactly as typed or picked. Whether the folder exists is not checked here, so that is
// left to the caller.
QString TfrmFolderDlg::Folder() const { return folder_->text(); }
void TfrmFolderDlg::SetFolder(const QString& folder) {
  folder_->setText(folder);
  // Setting the text moves the cursor to its end, which would scroll a long path so that its
  // beginning is out of sight.
  folder_->setCursorPosition(0);
}

// ---- optional files -------------------------------------------------------------------------------

TfrmVUREOptionalFilesDlg::TfrmVUREOptionalFilesDlg(TInstallTypeFormModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("frmVUREOptionalFilesDlg");
  setWindowTitle(T(115));
  resize(406, 294);
  setMinimumSize(380, 300);
  // The list and the figures side by side, the status line across the bottom.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* layout = new QHBoxLayout;
  layout->setContentsMargins(9, 9, 9, 6);
  outer->addLayout(layout, 1);
  list_ = new QListWidget(this);
  list_->setObjectName("clbOptionalFiles");
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);
  auto* right = new QVBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  right->addWidget(ok);
  // The label pointers are passed by reference, so the call fills the members themselves. Both
  // groups share the captions and differ in title and target labels.
  auto group = [&](const QString& title, QLabel*& packed, QLabel*& unpacked) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(T(117) + " :", box), 0, 0);
    packed = new QLabel(box);
    grid->addWidget(packed, 0, 1);
    grid->addWidget(new QLabel(T(91) + ":", box), 1, 0);
    unpacked = new QLabel(box);
    grid->addWidget(unpacked, 1, 1);
    right->addWidget(box);
  };
  group(T(26), filePacked_, fileUnpacked_);
  group(T(116), allPacked_, allUnpacked_);
  right->addStretch(1);
  layout->addLayout(right);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar");
  outer->addWidget(status_);
  QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // List row i stands for entries_[i], and the handlers rely on that, so the list must not be
  // sorted or filtered on its own. The dialog uses the entries without deleting them, and FileInfo
  // must be set in each of them.
  entries_ = model_.OptionalEntries();
  for (TStructInfoItem* e : entries_) {
    auto* item = new QListWidgetItem(Q(e->Name), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(e->FileInfo->Selected ? Qt::Checked : Qt::Unchecked);
  }
  QObject::connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
  // Connected after the list is filled, because setting flags and check states emits itemChanged
  // as well and would write the starting values back to the model. The model is updated before
  // ShowSums, so the totals include the new tick.
  QObject::connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = list_->row(item);
    if (row >= 0 && std::size_t(row) < entries_.size())
      model_.SetSelected(entries_[std::size_t(row)], item->checkState() == Qt::Checked);
    ShowSums();
  });
  QObject::connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction("Alle auswählen", this, [this] { SetAllChecked(true); });
    menu.addAction("Alle abwählen", this, [this] { SetAllChecked(false); });
    menu.exec(list_->mapToGlobal(at));
  });
  ShowCurrent();
  ShowSums();
}

void TfrmVUREOptionalFilesDlg::SetAllChecked(bool checked) {
  // Rows whose state really changes emit itemChanged, and that handler passes the choice to the
  // model. Nothing is therefore written to the model here.
  for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  ShowSums();
}

void TfrmVUREOptionalFilesDlg::ShowCurrent() {
  // The old figures are cleared before the row is checked, so with no current row (-1) the labels
  // and status line are empty instead of describing an earlier entry.
  filePacked_->clear();
  fileUnpacked_->clear();
  status_->clearMessage();
  const int row = list_->currentRow();
  if (row < 0 || std::size_t(row) >= entries_.size()) return;
  const TStructInfoItem* e = entries_[std::size_t(row)];
  // A fixed 352 is added to the packed size but not to the unpacked one: a PSize of 1000 is shown
  // as 1352.
  filePacked_->setText(Q(FormatSize(e->FileInfo->PSize + 352)));
  fileUnpacked_->setText(Q(FormatSize(e->FileInfo->Size)));
  // The folder the file goes to (the resolved target names the file itself).
  if (e->Inst) status_->showMessage(T(114) + ": " + Q(std::filesystem::path(e->Inst->TargetFile).parent_path().string()));
}

void TfrmVUREOptionalFilesDlg::ShowSums() {
  const auto [download, install] = model_.SelectedSizes();
  // The sums are 64 bits wide and are capped before they are narrowed. A total of 3000000000 shows
  // as 2147483647; a bare cast would turn it negative.
  allPacked_->setText(Q(FormatSize(std::int32_t(std::min<std::int64_t>(download, INT32_MAX)))));
  allUnpacked_->setText(Q(FormatSize(std::int32_t(std::min<std::int64_t>(install, INT32_MAX)))));
}

}  // namespace setupcenter
