#pragma once
// Widgets and wiring that the wind and snow pages of every country share:
// named controls, the section headers with their validity icons, the info
// icons with their hints, the radios, edit and zone input of one load part,
// the altitude edit, and the read-only fields that open a picker when they
// get the focus.

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "planner/core/siteloads/SiteLoadPageBase.h"
#include "platform/Variant.h"

class QComboBox;
class QRadioButton;

namespace planner::ui {

class NumericEdit;

template <class T>
T* Named(QWidget* parent, const char* name) {
  auto* widget = new T(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLabel* InfoIcon(QWidget* parent, const char* name);
// Bold title, then the wrapped lines.
QString HintText(const SiteLoadPageBase::Hinweis& hinweis);
// A section header with the validity icon at its right.
QWidget* HeaderWithIcon(QWidget* parent, const char* headerName, const char* iconName, QLabel*& icon);
void SelectIndex(QComboBox* combo, int index);
void ShowValidity(QLabel* icon, bool valid);

// The controls of one load part (snow or wind). `zoneInputs` are enabled with
// the zone input (the zone list and the fields that belong to it).
struct LoadPartWidgets {
  QRadioButton* custom = nullptr;
  QRadioButton* zone = nullptr;
  NumericEdit* edit = nullptr;
  QComboBox* list = nullptr;  // none where the zone comes from a picker
  std::vector<QWidget*> zoneInputs;
};
void ShowPart(const SiteLoadTeil& teil, const LoadPartWidgets& widgets, const NumericEditSettings& settings);

// The altitude edit: a number in metres or a feet-and-inches text.
void ShowHoehe(NumericEdit* edit, const platform::Variant& hoehe, const NumericEditSettings& settings);
// What the altitude edit holds, as the presenter takes it.
platform::Variant HoeheOf(const NumericEdit* edit, uint8_t system);

// A read-only field whose value is chosen in a picker: `open` runs when the
// field gets the focus by the mouse or the keyboard (not when the focus comes
// back after the picker closed), and again on a click, Space or Down.
QLineEdit* PickerField(QWidget* parent, const char* name, std::function<void()> open);

// Enter (Return or the keypad's Enter) in each field moves the focus on as
// Tab does, to the next control in tab order, and goes no further. An edit
// commits its value as it loses the focus; an open drop-down list keeps its
// keys.
void EnterMovesToNextControl(std::initializer_list<QWidget*> fields);

}  // namespace planner::ui
