#pragma once
// The light test form without widgets: the values of up to two light
// entities of a view's document as the form shows them, and the changes its
// controls make to the lights, at once. Only the first light is ever given
// (the house light); a group without a light is disabled.

#include <array>
#include <string>

namespace cad {
class TLight_;
}

namespace planner::views {

struct LichtGruppe {
  bool enabled = false;            // the group box: a light is assigned
  std::array<double, 3> position{};
  std::array<double, 3> direction{};
  bool shining = false;            // the "enabled" check box
  int cutOff = 0, exponent = 0, linear = 0, constant = 0, quadratic = 0;  // track bars
  std::string cutOffText, exponentText, linearText, constantText, quadraticText;
};

class TGrafikDebugPresenter {
 public:
  // Index 0 or 1; none clears. The light is borrowed and must be cleared
  // before it is freed.
  void SetLight(int index, cad::TLight_* light);
  cad::TLight_* Light(int index) const;
  void ClearLights() { lights_ = {}; }

  // Fills both groups from the lights (the form's show).
  void Show();
  const LichtGruppe& Gruppe(int index) const { return groups_.at(static_cast<std::size_t>(index)); }

  // ---- control events; each acts only while the light is assigned
  void EnabledClicked(int index, bool checked);
  void PositionExit(int index, int axis, double value);
  void DirectionExit(int index, int axis, double value);
  void SpotCutOffChanged(int index, int position);
  void SpotExponentChanged(int index, int position);
  void LinearChanged(int index, int position);
  void ConstChanged(int index, int position);
  void QuadraticChanged(int index, int position);

 private:
  std::array<cad::TLight_*, 2> lights_{};
  std::array<LichtGruppe, 2> groups_{};
};

}  // namespace planner::views
