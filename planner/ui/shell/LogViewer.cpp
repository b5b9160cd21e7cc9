/*
 * Builds a white panel holding a read-only text field above a footer with one button. The
 * constructor leaves title, button caption and text empty, so the caller fills them through the
 * window and the two accessors before exec().
 */
#include "planner/ui/shell/LogViewer.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace planner::ui {

TfrmLog::TfrmLog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLog");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(664, 586);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* main = new QWidget(this);
  main->setAutoFillBackground(true);
  QPalette white = main->palette();
  white.setColor(QPalette::Window, Qt::white);
  main->setPalette(white);
  auto* mainLayout = new QVBoxLayout(main);
  mainLayout->setContentsMargins(11, 11, 11, 11);
  memo_ = new QPlainTextEdit(main);
  memo_->setObjectName("mmoLog");
  memo_->setReadOnly(true);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mainLayout->addWidget(memo_);
  outer->addWidget(main, 1);
  auto* footer = new QWidget(this);
  auto* footerLayout = new QHBoxLayout(footer);
  footerLayout->setContentsMargins(11, 11, 11, 11);
  footerLayout->addStretch();
  close_ = new QPushButton(footer);
  close_->setObjectName("btnClose");
  // Ends the modal loop with 11, so a caller can tell the button from Escape, which QDialog
  // answers with Rejected (0).
  connect(close_, &QPushButton::clicked, this, [this] { done(11); });
  footerLayout->addWidget(close_);
  outer->addWidget(footer);
}

}  // namespace planner::ui
