#pragma once
// The light test form: two group boxes "Licht 1" and "Licht 2" with the
// position and spot direction of a light, its "enabled" switch and five
// track bars (cut-off, exponent, the three attenuations). The values and
// their changes live in TGrafikDebugPresenter; the form only shows them.

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSlider;

namespace planner::views {

class TGrafikDebugPresenter;

class TGrafikDebugForm : public QDialog {
  Q_OBJECT
 public:
  TGrafikDebugForm(TGrafikDebugPresenter& presenter, QWidget* parent = nullptr);

  // The presenter's values into the controls.
  void ShowValues();

  struct Group {
    QGroupBox* box = nullptr;
    std::array<QLineEdit*, 3> position{};
    std::array<QLineEdit*, 3> direction{};
    QCheckBox* enabled = nullptr;
    std::array<QSlider*, 5> bars{};      // cut-off, exponent, linear, constant, quadratic
    std::array<QLineEdit*, 5> texts{};   // read-only values beside the bars
  };
  const Group& GroupOf(int index) const { return groups_.at(static_cast<std::size_t>(index)); }

 private:
  void BuildGroup(int index);

  TGrafikDebugPresenter& presenter_;
  std::array<Group, 2> groups_{};
  bool showing_ = false;
};

}  // namespace planner::views
