/*
 * Keeps a plain copy of the values of up to two lights for display and passes edits straight on to
 * the lights. Show rebuilds both copies from the lights. Each control handler looks its light up
 * first, does nothing without one, then changes the light and the matching copy together.
 * Assigning or clearing a light does not touch the copies, so Show has to follow for the display
 * to agree. Attenuations are shown on track bars as hundredths.
 */
#include "planner/core/views/GrafikDebug.h"

#include <cmath>

#include "cad/core/CADLight.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace planner::views {
namespace {

// The lights keep single-precision values: written with the digits a single holds.
std::string SingleText(float value) {
  // Seven significant digits hide the noise of widening to double: 0.1 held as a single is about
  // 0.100000001 as a double, but is written as 0.1.
  return platform::FloatToStrGeneral(static_cast<double>(value), platform::CurrentLocale().decimalSeparator, 7);
}

// Ties go to the even neighbour, so an attenuation of 0.125 becomes 12.5 and then bar position 12.
int Rounded(double value) { return static_cast<int>(platform::RoundHalfEven(value)); }

}  // namespace

// Other indexes are ignored. The old pointer is simply overwritten, since the light is not owned
// here.
void TGrafikDebugPresenter::SetLight(int index, cad::TLight_* light) {
  if (index == 0 || index == 1) lights_[static_cast<std::size_t>(index)] = light;
}

// Returns null both for a bad index and for an empty slot. The handlers rely on this one check
// before they index groups_ as well.
cad::TLight_* TGrafikDebugPresenter::Light(int index) const {
  return index == 0 || index == 1 ? lights_[static_cast<std::size_t>(index)] : nullptr;
}

void TGrafikDebugPresenter::Show() {
  for (std::size_t i = 0; i < 2; ++i) {
    LichtGruppe& g = groups_[i];
    const cad::TLight_* light = lights_[i];
    // Resetting first leaves a group without a light disabled, with zeros and empty texts, instead
    // of showing values of an earlier light.
    g = LichtGruppe{};
    if (light == nullptr) continue;
    const cad::TLightValues& v = light->Values();
    g.enabled = true;
    g.position = {v.Position.X, v.Position.Y, v.Position.Z};
    g.direction = {v.SpotDirection.X, v.SpotDirection.Y, v.SpotDirection.Z};
    g.shining = v.Shining;
    g.cutOff = Rounded(v.SpotCutOff);
    g.exponent = Rounded(v.SpotExponent);
    // The bar holds whole hundredths while the text keeps the light's own value: 0.014 gives bar
    // position 1 but the text 0.014.
    g.linear = Rounded(static_cast<double>(v.LinearAttenuation) * 100.0);
    g.constant = Rounded(static_cast<double>(v.ConstAttenuation) * 100.0);
    g.quadratic = Rounded(static_cast<double>(v.QuadraticAttenuation) * 100.0);
    g.cutOffText = SingleText(v.SpotCutOff);
    g.exponentText = SingleText(v.SpotExponent);
    g.linearText = SingleText(v.LinearAttenuation);
    g.constantText = SingleText(v.ConstAttenuation);
    g.quadraticText = SingleText(v.QuadraticAttenuation);
  }
}

void TGrafikDebugPresenter::EnabledClicked(int index, bool checked) {
  if (cad::TLight_* light = Light(index)) {
    light->SetShining(checked);
    groups_[static_cast<std::size_t>(index)].shining = checked;
  }
}

// Changes one coordinate. A wrong axis, NaN or infinity is dropped before anything is written, so
// light and group keep their previous value.
void TGrafikDebugPresenter::PositionExit(int index, int axis, double value) {
  cad::TLight_* light = Light(index);
  if (light == nullptr || axis < 0 || axis > 2 || !std::isfinite(value)) return;
  // The setter takes a whole point, so the other two coordinates are read from the light and
  // written back unchanged.
  cad::TPoint3D p = light->Values().Position;
  (axis == 0 ? p.X : axis == 1 ? p.Y : p.Z) = value;
  light->SetPosition(p);
  groups_[static_cast<std::size_t>(index)].position[static_cast<std::size_t>(axis)] = value;
}

// Works like PositionExit on the spot direction. The vector is stored as entered, without being
// normalised here.
void TGrafikDebugPresenter::DirectionExit(int index, int axis, double value) {
  cad::TLight_* light = Light(index);
  if (light == nullptr || axis < 0 || axis > 2 || !std::isfinite(value)) return;
  cad::TPoint3D d = light->Values().SpotDirection;
  (axis == 0 ? d.X : axis == 1 ? d.Y : d.Z) = value;
  light->SetSpotDirection(d);
  groups_[static_cast<std::size_t>(index)].direction[static_cast<std::size_t>(axis)] = value;
}

void TGrafikDebugPresenter::SpotCutOffChanged(int index, int position) {
  if (cad::TLight_* light = Light(index)) {
    light->SetSpotCutOff(static_cast<float>(position));
    LichtGruppe& g = groups_[static_cast<std::size_t>(index)];
    g.cutOff = position;
    // The text is read back from the light after the change, so it shows the value the light holds
    // and not the bar position.
    g.cutOffText = SingleText(light->Values().SpotCutOff);
  }
}

void TGrafikDebugPresenter::SpotExponentChanged(int index, int position) {
  if (cad::TLight_* light = Light(index)) {
    light->SetSpotExponent(static_cast<float>(position));
    LichtGruppe& g = groups_[static_cast<std::size_t>(index)];
    g.exponent = position;
    g.exponentText = SingleText(light->Values().SpotExponent);
  }
}

void TGrafikDebugPresenter::LinearChanged(int index, int position) {
  if (cad::TLight_* light = Light(index)) {
    // Inverse of the scaling in Show: bar position 25 sets 0.25.
    light->SetLinearAttenuation(static_cast<float>(position * 0.01));
    LichtGruppe& g = groups_[static_cast<std::size_t>(index)];
    g.linear = position;
    g.linearText = SingleText(light->Values().LinearAttenuation);
  }
}

void TGrafikDebugPresenter::ConstChanged(int index, int position) {
  if (cad::TLight_* light = Light(index)) {
    light->SetConstAttenuation(static_cast<float>(position * 0.01));
    LichtGruppe& g = groups_[static_cast<std::size_t>(index)];
    g.constant = position;
    // This text is formed from the bar position in double precision, not read back from the light
    // as for the other attenuations.
    g.constantText = platform::FloatToStrGeneral(position * 0.01, platform::CurrentLocale().decimalSeparator);
  }
}

void TGrafikDebugPresenter::QuadraticChanged(int index, int position) {
  if (cad::TLight_* light = Light(index)) {
    light->SetQuadraticAttenuation(static_cast<float>(position * 0.01));
    LichtGruppe& g = groups_[static_cast<std::size_t>(index)];
    g.quadratic = position;
    g.quadraticText = SingleText(light->Values().QuadraticAttenuation);
  }
}

}  // namespace planner::views
