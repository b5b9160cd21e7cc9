/*
 * Shows two lights in a dialog and passes each change on to a presenter, which holds the values.
 * The constructor builds both groups before the first ShowValues, because that method writes to
 * the controls of both. From then on a slider move goes to the presenter and comes back through
 * ShowValues, while the number fields and the check box only notify the presenter. The showing_
 * flag keeps a refresh from being taken for user input.
 */
#include "planner/ui/views/GrafikDebugForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/views/GrafikDebug.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace planner::views {
namespace {

QString Number(double value) {
  return QString::fromStdString(platform::FloatToStrGeneral(value, platform::CurrentLocale().decimalSeparator));
}

// An empty result makes the callers skip the presenter, so its last value stays in force.
std::optional<double> ValueOf(const QLineEdit* edit) { return ReadLocaleNumber(edit->text().toStdString()); }

}  // namespace

TGrafikDebugForm::TGrafikDebugForm(TGrafikDebugPresenter& presenter, QWidget* parent)
    : QDialog(parent), presenter_(presenter) {
  setObjectName("GrafikDebugForm");
  setWindowTitle("GrafikDebugForm");
  auto* layout = new QVBoxLayout(this);
  auto* toolBar = new QToolBar(this);
  toolBar->addAction("1");  // two buttons that do nothing
  toolBar->addAction("2");
  layout->addWidget(toolBar);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  for (int i = 0; i < 2; ++i) {
    BuildGroup(i);
    row->addWidget(groups_[static_cast<std::size_t>(i)].box);
  }
  ShowValues();
}

// The index counts from 0, but titles and object names count from 1: index 0 gives "Licht 1" and
// "editPosX1".
void TGrafikDebugForm::BuildGroup(int index) {
  Group& g = groups_[static_cast<std::size_t>(index)];
  g.box = new QGroupBox(QString("Licht %1").arg(index + 1), this);
  g.box->setObjectName(QString("GroupBoxLicht%1").arg(index + 1));
  auto* grid = new QGridLayout(g.box);
  auto numberEdit = [&](const QString& name) {
    auto* edit = new QLineEdit(g.box);
    edit->setObjectName(name);
    edit->setMaximumWidth(70);
    return edit;
  };
  grid->addWidget(new QLabel("Position", g.box), 0, 0);
  grid->addWidget(new QLabel("Direction", g.box), 1, 0);
  const char* axes = "XYZ";
  for (int a = 0; a < 3; ++a) {
    g.position[static_cast<std::size_t>(a)] = numberEdit(QString("editPos%1%2").arg(axes[a]).arg(index + 1));
    g.direction[static_cast<std::size_t>(a)] = numberEdit(QString("editDir%1%2").arg(axes[a]).arg(index + 1));
    grid->addWidget(g.position[static_cast<std::size_t>(a)], 0, a + 1);
    grid->addWidget(g.direction[static_cast<std::size_t>(a)], 1, a + 1);
    QLineEdit* pos = g.position[static_cast<std::size_t>(a)];
    QLineEdit* dir = g.direction[static_cast<std::size_t>(a)];
    // editingFinished comes on Enter or loss of focus, not on each keystroke, so a half-typed
    // number is not sent.
    connect(pos, &QLineEdit::editingFinished, this, [this, index, a, pos] {
      if (const auto v = ValueOf(pos)) presenter_.PositionExit(index, a, *v);
    });
    connect(dir, &QLineEdit::editingFinished, this, [this, index, a, dir] {
      if (const auto v = ValueOf(dir)) presenter_.DirectionExit(index, a, *v);
    });
  }
  g.enabled = new QCheckBox("enabled", g.box);
  g.enabled->setObjectName(QString("chkEnabled%1").arg(index + 1));
  grid->addWidget(g.enabled, 2, 0, 1, 4);
  // clicked is emitted for user clicks but not for setChecked, so ShowValues can set the box
  // without the showing_ guard.
  connect(g.enabled, &QCheckBox::clicked, this, [this, index](bool on) { presenter_.EnabledClicked(index, on); });
  const char* labels[] = {"SpotCutOff", "SpotExponent", "Lin Att", "Const Att", "Quad Att"};
  // Labels, maxima, the switch below and the arrays in ShowValues share one order; a change to one
  // must be made in all of them.
  const int maxima[] = {180, 128, 100, 200, 100};
  for (int b = 0; b < 5; ++b) {
    auto* bar = new QSlider(Qt::Horizontal, g.box);
    // For example, b = 2 in the first group gives "tbLinAtt_1", the space being removed.
    bar->setObjectName(QString("tb%1_%2").arg(QString(labels[b]).remove(' ')).arg(index + 1));
    bar->setRange(0, maxima[b]);
    auto* text = new QLineEdit(g.box);
    text->setReadOnly(true);
    text->setMaximumWidth(70);
    g.bars[static_cast<std::size_t>(b)] = bar;
    g.texts[static_cast<std::size_t>(b)] = text;
    grid->addWidget(new QLabel(labels[b], g.box), 3 + b, 0);
    grid->addWidget(bar, 3 + b, 1, 1, 2);
    grid->addWidget(text, 3 + b, 3);
    connect(bar, &QSlider::valueChanged, this, [this, index, b](int value) {
      // valueChanged also fires when ShowValues moves the bar from code.
      if (showing_) return;
      switch (b) {
        case 0: presenter_.SpotCutOffChanged(index, value); break;
        case 1: presenter_.SpotExponentChanged(index, value); break;
        case 2: presenter_.LinearChanged(index, value); break;
        case 3: presenter_.ConstChanged(index, value); break;
        default: presenter_.QuadraticChanged(index, value); break;
      }
      ShowValues();
    });
  }
}

void TGrafikDebugForm::ShowValues() {
  // Without the flag, the first setValue would write back to the presenter and enter ShowValues
  // again while later bars still held old values.
  showing_ = true;
  for (int i = 0; i < 2; ++i) {
    const Group& g = groups_[static_cast<std::size_t>(i)];
    const LichtGruppe& v = presenter_.Gruppe(i);
    // Disabling the box disables all the controls in it; the separate shining value only sets the
    // check mark.
    g.box->setEnabled(v.enabled);
    for (std::size_t a = 0; a < 3; ++a) {
      g.position[a]->setText(Number(v.position[a]));
      g.direction[a]->setText(Number(v.direction[a]));
    }
    g.enabled->setChecked(v.shining);
    const int values[] = {v.cutOff, v.exponent, v.linear, v.constant, v.quadratic};
    const std::string* texts[] = {&v.cutOffText, &v.exponentText, &v.linearText, &v.constantText, &v.quadraticText};
    for (std::size_t b = 0; b < 5; ++b) {
      // The slider clamps to its range while the text does not: an exponent of 200 would put the
      // bar at 128 beside the presenter's own text.
      g.bars[b]->setValue(values[b]);
      g.texts[b]->setText(QString::fromStdString(*texts[b]));
    }
  }
  showing_ = false;
}

}  // namespace planner::views
