/*
 * Builds the about dialog from a set of texts and opens the customer's website when its logo or
 * address is clicked. The constructor lays out the customer block, the general lines, the licence
 * box and the footer from top to bottom. The licence box starts empty and is filled through
 * LoadLicenceText, for which ProgramLicenceText can supply the built-in text. Clicks on the two
 * labels travel through the event filter to OpenWebsite, which checks the address before passing
 * it to the replaceable OpenUrl function.
 */
#include "planner/ui/shell/AboutForm.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/shell/ShellPictures.h"

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Joins with line breaks between the entries and none after the last, so no empty line appears at
// the end; an empty list gives an empty string.
QString Lines(const std::vector<std::string>& lines) {
  QStringList joined;
  for (const std::string& line : lines) joined << Q(line);
  return joined.join('\n');
}

// A memo without border or scroll bars that shows its lines as they are.
QPlainTextEdit* Memo(QWidget* parent, const char* name, const QString& text, int lines) {
  auto* memo = new QPlainTextEdit(text, parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setFocusPolicy(Qt::NoFocus);
  // The height fits the given number of lines plus 8 pixels: at a line spacing of 15, three lines
  // give 53. The scroll bars are off, so any further line would be cut off from view.
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 8);
  return memo;
}

}  // namespace

TAboutFormVX::TAboutFormVX(const AboutBoxTexts& texts, QWidget* parent)
    : QDialog(parent), websiteText_(texts.website) {
  setObjectName("AboutFormVX");
  setWindowTitle(Q(texts.caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(528, 533);
  setAutoFillBackground(true);
  // Window and Base are both set, so the dialog's background and the text boxes share the same
  // white.
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  // A default that callers can replace, for instance to record the address instead of starting a
  // browser.
  OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(11, 11, 11, 11);
  outer->setSpacing(6);

  auto* gbCustomer = new TPanelWithBevel(this, Q(texts.customerHeader));
  gbCustomer->setObjectName("gbCustomer");
  outer->addWidget(gbCustomer);
  auto* customerRow = new QHBoxLayout;
  memoCustomer_ = Memo(this, "memoCustomer", Lines(texts.customerLines), 3);
  customerRow->addWidget(memoCustomer_, 1);
  auto* logoColumn = new QVBoxLayout;
  imgCustomer_ = new QLabel(this);
  imgCustomer_->setObjectName("imgCustomer");
  imgCustomer_->setPixmap(Banner(180, 40));
  imgCustomer_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the dialog watches the events of both labels itself.
  imgCustomer_->installEventFilter(this);
  logoColumn->addWidget(imgCustomer_);
  website_ = new QLabel(Q(texts.website), this);
  website_->setObjectName("lblWebsiteCustomer");
  website_->setCursor(Qt::PointingHandCursor);
  QPalette link = website_->palette();
  link.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
  website_->setPalette(link);
  website_->installEventFilter(this);
  logoColumn->addWidget(website_, 0, Qt::AlignHCenter);
  customerRow->addLayout(logoColumn);
  outer->addLayout(customerRow);

  auto* gbGeneral = new TPanelWithBevel(this, Q(texts.generalHeader));
  gbGeneral->setObjectName("gbGeneral");
  outer->addWidget(gbGeneral);
  // One line per library: the memo shows six at a time, wrapped, and scrolls.
  memoGeneral_ = Memo(this, "memoGeneral", Lines(texts.generalLines),
                      std::min(static_cast<int>(texts.generalLines.size()), 6));
  // Loosens what Memo set up for this one box. Its height stops at six lines, so with ten entries
  // the rest is reached by scrolling, and taking the focus makes that possible from the keyboard.
  memoGeneral_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memoGeneral_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memoGeneral_->setFocusPolicy(Qt::StrongFocus);
  outer->addWidget(memoGeneral_);

  auto* licenceHeader = new TPanelWithBevel(this, Q(texts.licenceHeader));
  licenceHeader->setObjectName("jvgrphdrLizenzText");
  outer->addWidget(licenceHeader);
  licence_ = new QTextBrowser(this);
  licence_->setObjectName("redtLizenzText");
  licence_->setReadOnly(true);
  licence_->setOpenLinks(false);  // the licence text opens nothing
  licence_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The stretch factor gives the licence box the height left over in the fixed-size dialog.
  outer->addWidget(licence_, 1);

  auto* footer = new QHBoxLayout;
  version_ = new QLabel(Q(texts.version), this);
  version_->setObjectName("lblVersion");
  footer->addWidget(version_, 1);
  close_ = new QPushButton(Q(texts.close), this);
  close_->setObjectName("btnClose");
  // The button ends the dialog with result 11, which tells it apart from Escape, where QDialog
  // reports 0.
  connect(close_, &QPushButton::clicked, this, [this] { done(11); });
  footer->addWidget(close_);
  outer->addLayout(footer);
  // As the default button it also answers the Enter key.
  close_->setDefault(true);
  close_->setFocus();
}

void TAboutFormVX::LoadLicenceText(const QString& html) { licence_->setHtml(html); }

QString TAboutFormVX::ProgramLicenceText() {
  // Read from the resources built into the program; if the file cannot be opened, the result is an
  // empty string.
  QFile file(":/planner/shell/licence.html");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

bool TAboutFormVX::eventFilter(QObject* watched, QEvent* event) {
  // The event type is tested before the cast, as only a mouse event may be read as one. A handled
  // release returns true and goes no further; everything else takes the normal path.
  if ((watched == imgCustomer_ || watched == website_) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    OpenWebsite();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutFormVX::OpenWebsite() {
  // Only an http(s) address with a plain host name; the result is not checked.
  if (const std::optional<std::string> address = WebsiteAddress(websiteText_); address && OpenUrl) {
    // Strict mode makes QUrl reject a malformed address instead of repairing it. With no usable
    // address or an empty OpenUrl, the click does nothing.
    OpenUrl(QUrl(Q(*address), QUrl::StrictMode));
  }
}

}  // namespace planner::ui
