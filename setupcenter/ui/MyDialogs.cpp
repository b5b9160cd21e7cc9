/*
 * Builds modal message boxes from a set of buttons and reports which one ended them.
 * CreateMessageDialog tags each button with its modal result as a dynamic property, and
 * MessageDlgPosHelp reads that property back from the clicked button after exec(). The shorter
 * calls fill in defaults and end in MessageDlgPosHelp, so placement and result handling live in
 * one place.
 */
#include "setupcenter/ui/MyDialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace setupcenter {

namespace {

constexpr const char* kResultProperty = "modalResult";

QMessageBox::Icon IconOf(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
  }
  return QMessageBox::NoIcon;
}

// One role for all, so the buttons keep the order of the table; default and
// Escape buttons are set explicitly.
QMessageBox::ButtonRole RoleOf(TMsgDlgBtn b) {
  return b == TMsgDlgBtn::mbHelp ? QMessageBox::HelpRole : QMessageBox::ActionRole;
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageDialog(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                                 QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  const auto& captions = DialogCaptions();
  // Every kind but mtCustom indexes the title table by its enum value, so the order of TMsgDlgType
  // and of the table must agree.
  const QString title = kind == TMsgDlgType::mtCustom ? QCoreApplication::applicationName()
                                                      : QString::fromStdString(captions.Captions[int(kind)]);
  box->setWindowTitle(title);
  box->setIcon(IconOf(kind));
  box->setText(text);
  const auto defaultButton = DefaultButtonOf(buttons);
  const auto escapeButton = CancelButtonOf(buttons);
  for (int i = 0; i < kButtonCount; ++i) {
    // The loop index is at once the button's enum value, its caption index and the suffix of its
    // object name, so reordering TMsgDlgBtn changes all three along with the creation order.
    const auto b = TMsgDlgBtn(i);
    if (!Has(buttons, b)) continue;
    QPushButton* button = box->addButton(QString::fromStdString(captions.ButtonCaptions[i]), RoleOf(b));
    button->setObjectName(QStringLiteral("button%1").arg(i));
    button->setProperty(kResultProperty, ModalResultOf(b));
    button->setMinimumWidth(75);
    if (defaultButton == b) box->setDefaultButton(button);
    if (escapeButton == b) box->setEscapeButton(button);
  }
  return box;
}

int MessageDlgPosHelp(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, int /*helpContext*/, int x, int y,
                      const QString& /*helpFile*/) {
  auto box = CreateMessageDialog(text, kind, buttons);
  if (x >= 0 || y >= 0) {
    box->adjustSize();
    // A negative coordinate keeps what pos() reports for that axis: (100, -1) sets x alone.
    const QPoint at = box->pos();
    box->move(x >= 0 ? x : at.x(), y >= 0 ? y : at.y());
  }
  box->exec();
  // The return value of exec() is opaque for buttons added with custom text, so the result comes
  // from the property set at creation.
  const QAbstractButton* clicked = box->clickedButton();
  if (!clicked) return ModalResultOf(TMsgDlgBtn::mbCancel);
  return clicked->property(kResultProperty).toInt();
}

int MessageDlgPos(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext, int x, int y) {
  return MessageDlgPosHelp(text, kind, buttons, helpContext, x, y, QString());
}

int MessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext) {
  return MessageDlgPosHelp(text, kind, buttons, helpContext, -1, -1, QString());
}

void ShowMessage(const QString& text) { MessageDlgPos(text, TMsgDlgType::mtCustom, Buttons(TMsgDlgBtn::mbOK), 0, -1, -1); }

}  // namespace setupcenter
