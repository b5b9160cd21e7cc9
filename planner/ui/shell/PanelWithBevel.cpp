/*
 * Lays a label and a sunken line side by side and derives all spacing from the label's font
 * height. ApplyGeometry runs once at construction and again on each font change, so height, gap
 * and line margins stay in step.
 */
#include "planner/ui/shell/PanelWithBevel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "planner/core/shell/DialogLayout.h"

namespace planner::ui {

TPanelWithBevel::TPanelWithBevel(QWidget* parent, const QString& text) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  label_ = new QLabel(text, this);
  label_->setObjectName("label");
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label_->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label_);
  // The line: a sunken frame filling the rest, held between top and bottom margins.
  column_ = new QVBoxLayout();
  bevel_ = new QFrame(this);
  bevel_->setObjectName("bevel");
  bevel_->setFrameShape(QFrame::HLine);
  bevel_->setFrameShadow(QFrame::Sunken);
  // Expanding vertically lets the frame fill the space between the margins, and an HLine frame
  // draws its line in the middle of that.
  bevel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column_->addWidget(bevel_);
  row->addLayout(column_, 1);
  ApplyGeometry();
}

QString TPanelWithBevel::Text() const { return label_->text(); }
void TPanelWithBevel::SetText(const QString& text) { label_->setText(text); }

void TPanelWithBevel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) ApplyGeometry();
  QWidget::changeEvent(event);
}

// Needs the label, the row layout and column_, so the constructor calls it last.
void TPanelWithBevel::ApplyGeometry() {
  const BevelGeometry g = ComputeBevelGeometry(label_->fontMetrics().height());
  setFixedHeight(g.height);
  static_cast<QHBoxLayout*>(layout())->setSpacing(g.left);
  column_->setContentsMargins(0, g.top, 0, g.bottom);
}

}  // namespace planner::ui
