/*
 * Builds a modal dialog with one button per entry of a PickerLayout and reports the integer behind
 * the pressed one. The constructor creates the buttons, evens out their heights if the layout asks
 * for it, places the focus and then freezes the size, in that order because each step depends on
 * the one before. Choose wraps the whole life of a dialog, from construction to reading the value.
 */
#include "planner/ui/siteloads/PickerForm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "planner/core/siteloads/PageTextWrap.h"
#include "planner/ui/project/FormSupport.h"

namespace planner::ui {

namespace {

// A push button whose caption wraps inside it.
QPushButton* WrappingButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  // The button's own text stays empty, so the accessible name is also where GetButtonZeilenHoehe
  // finds the caption.
  button->setAccessibleName(text);
  auto* label = new QLabel(text, button);
  label->setObjectName(QStringLiteral("caption"));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  // Without this the label would receive the clicks that are meant for the button beneath it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->addWidget(label);
  // The 16 pixels are the layout's top and bottom margins of 8 each.
  button->setMinimumSize(260, label->sizeHint().height() + 16);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return button;
}

}  // namespace

int GetButtonZeilenHoehe(const QPushButton* button) {
  return ButtonZeilen(S(button->accessibleName())) * button->height();
}

TPickerForm::TPickerForm(const PickerLayout& shape, int aktuell, const TextSource& texts, QWidget* parent)
    : QDialog(parent), gewaehlt_(aktuell) {
  setObjectName(QLatin1String(shape.name));
  setWindowTitle(Q(texts(shape.captionId)));
  setModal(true);
  auto* grid = new QGridLayout(this);
  // At least one column, because it divides below; with 2 columns, index 3 lands in row 1, column
  // 1.
  const int spalten = std::max(1, shape.spalten);
  QPushButton* start = nullptr;
  int index = 0;
  for (const PickerButton& knopf : shape.knoepfe) {
    QPushButton* button = WrappingButton(this, knopf.name, Q(texts(knopf.textId)));
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, wert = knopf.wert] {
      gewaehlt_ = wert;
      accept();
    });
    grid->addWidget(button, index / spalten, index % spalten);
    knoepfe_.push_back(button);
    if (!start) start = button;
    ++index;
  }
  if (shape.gleicheHoehen) {
    // All buttons as high as the one whose caption needs the most lines:
    // its lines at 40 characters times the one-line button height, and never
    // less than its wrapped caption takes in the button's width.
    int hoehe = 0;
    for (QPushButton* button : knoepfe_) {
      const int beschriftung = button->minimumHeight();
      // A resize cannot go below the minimum height, so that is read and cleared before the button
      // shrinks to one line. With a line spacing of 15 the height is 31, and a three-line caption
      // asks for 93.
      button->setMinimumHeight(0);
      button->resize(button->width(), button->fontMetrics().lineSpacing() + 16);
      hoehe = std::max({hoehe, GetButtonZeilenHoehe(button), beschriftung});
    }
    for (QPushButton* button : knoepfe_) button->setMinimumHeight(hoehe);
  }
  // knoepfe_ has the order of shape.knoepfe, so one index serves both. If no value matches, the
  // first button keeps the focus.
  for (size_t i = 0; i < shape.knoepfe.size(); ++i) {
    if (shape.knoepfe[i].wert == aktuell) start = knoepfe_[i];
  }
  if (start) start->setFocus(Qt::OtherFocusReason);
  setFixedSize(sizeHint());
}

std::optional<int> TPickerForm::Choose(const PickerLayout& shape, int aktuell, const TextSource& texts, QWidget* owner) {
  TPickerForm picker(shape, aktuell, texts, owner ? owner->window() : nullptr);
  if (owner) {
    const QRect frame = owner->window()->frameGeometry();
    picker.move(frame.center() - picker.rect().center());
  }
  // Closing without a choice gives nullopt, so callers can tell it from choosing the current value
  // again.
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return picker.Gewaehlt();
}

}  // namespace planner::ui
