/*
 * Builds the whole fixed-size box in its constructor from children that Qt frees with it; a click
 * on OK ends in accept(), as Escape does through reject().
 */
#include "setupcenter/ui/DLCSetupAbout.h"

#include <QLabel>
#include <QPushButton>

namespace setupcenter {

TDLCSetupXAbout::TDLCSetupXAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("DLCSetupXAbout");
  setWindowTitle("About");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(267, 127);
  name_ = new QLabel("DLCSetupX", this);
  name_->setObjectName("lblName");
  QFont bold = font();
  bold.setPointSize(10);
  bold.setBold(true);
  name_->setFont(bold);
  name_->setGeometry(16, 14, 235, 22);
  notice_ = new QLabel(QString::fromUtf8("Update-Center \u00a9 Trelmar GmbH"), this);
  notice_->setObjectName("lblNotice");
  notice_->setGeometry(16, 44, 235, 18);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("btnOK");
  ok_->setDefault(true);
  // Centred at x = 96, and at y = 88, which leaves 14 pixels below the button.
  ok_->setGeometry((267 - 75) / 2, 127 - 14 - 25, 75, 25);
  QObject::connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace setupcenter
