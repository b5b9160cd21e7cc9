/*
 * Builds the controls that load pages share and moves presenter values into them. The Show
 * functions write to widgets, HoeheOf reads the altitude back, and two event filters turn focus,
 * clicks and keys into opening a picker or stepping to the next control. Widgets and filters get a
 * Qt parent that deletes them, so nothing is freed by hand.
 */
#include "planner/ui/siteloads/SiteLoadFormParts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/shell/ShellTables.h"
#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/shell/ShellPictures.h"

namespace planner::ui {

QLabel* InfoIcon(QWidget* parent, const char* name) {
  auto* icon = Named<QLabel>(parent, name);
  icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  return icon;
}

// Escaping comes before the line feeds turn into break tags; the other way round the tags would be
// escaped too and show up as text. The two-argument arg fills both places in one pass, so a "%2"
// inside the title is not replaced.
QString HintText(const SiteLoadPageBase::Hinweis& hinweis) {
  // Hints end their lines in LF or CR LF.
  QString text = Q(hinweis.text).toHtmlEscaped().remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), "<br>");
  return QStringLiteral("<b>%1</b><br>%2").arg(Q(hinweis.titel).toHtmlEscaped(), text);
}

QWidget* HeaderWithIcon(QWidget* parent, const char* headerName, const char* iconName, QLabel*& icon) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Named<TPanelWithBevel>(row, headerName), 1);
  icon = Named<QLabel>(row, iconName);
  layout->addWidget(icon);
  return row;
}

// An index past the end clears the selection: with 5 entries, 4 selects the last and 5 becomes -1.
void SelectIndex(QComboBox* combo, int index) { combo->setCurrentIndex(index < combo->count() ? index : -1); }

void ShowValidity(QLabel* icon, bool valid) {
  icon->setPixmap(TabIcon(valid ? kIconComplete : kIconIncomplete).pixmap(16, 16));
  // Keeps the state readable as a bool beside the pixmap.
  icon->setProperty("valid", valid);
}

void ShowPart(const SiteLoadTeil& teil, const LoadPartWidgets& w, const NumericEditSettings& settings) {
  w.custom->setChecked(teil.direkteingabeGewaehlt);
  w.zone->setChecked(!teil.direkteingabeGewaehlt);
  w.custom->setEnabled(teil.radiosAktiv);
  w.zone->setEnabled(teil.radiosAktiv);
  w.edit->setEnabled(teil.eingabeAktiv);
  w.edit->SetSettings(settings);
  w.edit->SetValue(teil.wert);
  if (w.list) {
    w.list->setEnabled(teil.listeAktiv);
    SelectIndex(w.list, teil.zoneIndex);
  }
  for (QWidget* input : w.zoneInputs) input->setEnabled(teil.listeAktiv);
}

// The variant's type decides, not the unit system: a string goes in as it stands, anything else as
// a number.
void ShowHoehe(NumericEdit* edit, const platform::Variant& hoehe, const NumericEditSettings& settings) {
  edit->SetSettings(settings);
  if (hoehe.Type() == platform::VariantType::String) {
    edit->setText(Q(hoehe.AsString()));
  } else {
    edit->SetValue(hoehe.AsDouble());
  }
}

// Here the unit system decides: imperial returns the raw text, unparsed; otherwise an edit without
// a value counts as 0.0.
platform::Variant HoeheOf(const NumericEdit* edit, uint8_t system) {
  if (system == kImperial) return platform::Variant(S(edit->text()));
  return platform::Variant(edit->Value().value_or(0.0));
}

namespace {

// Lives as a child of the field it watches; Open relies on parent() being that field.
class PickerOpener : public QObject {
 public:
  PickerOpener(QLineEdit* field, std::function<void()> open) : QObject(field), open_(std::move(open)) {
    field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus coming back from the closed picker or a popup opens nothing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Open();
        break;
      }
      case QEvent::MouseButtonRelease:
        // A click into the field that already has the focus opens it again.
        Open();
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Down) {
          Open();
          // The key is used up here; focus and mouse events go on to the field, which still
          // handles them itself.
          return true;
        }
        break;
      }
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Open() {
    // One mouse click can bring both a FocusIn and a release. The flag stays set until open_
    // returns, so events arriving before or during the picker do not queue a second one.
    if (opening_ || !static_cast<QWidget*>(parent())->isEnabled()) return;
    opening_ = true;
    // Opened after the current event is done, so the picker's modal loop does
    // not run inside a focus or mouse event.
    QTimer::singleShot(0, this, [this] {
      open_();
      opening_ = false;
    });
  }

  std::function<void()> open_;
  bool opening_ = false;
};

}  // namespace

namespace {

class EnterAsTab final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    if (press->key() != Qt::Key_Return && press->key() != Qt::Key_Enter) return QObject::eventFilter(watched, event);
    // The filter sees this Tab as well, but lets it through because it handles only Return and
    // Enter.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(watched, &tab);
    return true;
  }
};

}  // namespace

void EnterMovesToNextControl(std::initializer_list<QWidget*> fields) {
  // One filter per field, owned by that field and deleted with it.
  for (QWidget* field : fields) field->installEventFilter(new EnterAsTab(field));
}

QLineEdit* PickerField(QWidget* parent, const char* name, std::function<void()> open) {
  auto* field = Named<QLineEdit>(parent, name);
  field->setReadOnly(true);
  field->setCursor(Qt::PointingHandCursor);
  new PickerOpener(field, std::move(open));
  return field;
}

}  // namespace planner::ui
