/*
 * Keeps the exposed-site section, the shown values and the coefficient in step. An edit is
 * compared with the stored value, written to the section and followed by
 * BerechneTopographieBeiwert, which stores the result, refreshes the shown values from the section
 * and fires OnChange. The sketch takes a separate path that remembers the name last loaded.
 * InitPage comes before any input, because it sets the two sections that the other methods read.
 */
#include "planner/core/siteloads/ExponiertPresenter.h"

#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"

namespace planner {

void ExponiertPresenter::InitPage(TUniversalObject* exponiert, TUniversalObject* haus) {
  exponiert_ = exponiert;
  haus_ = haus;
  // Forgetting the last name makes ZeigeSkizze below load the sketch again, even if the page
  // showed the same kind before.
  skizze_.clear();
  // OnDisplay fires twice during set-up: here with the stored coefficient, then from the
  // computation with the new one.
  UpdateAnzeige();
  BerechneTopographieBeiwert();
  ZeigeSkizze(statics::GetExponierteLageArt(exponiert_));
}

void ExponiertPresenter::UpdateAnzeige() {
  anzeige_.hoehe = statics::GetEffektiveHoehe(exponiert_);
  anzeige_.luv = statics::GetLaengeLuv(exponiert_);
  anzeige_.lee = statics::GetLaengeLee(exponiert_);
  anzeige_.abstand = statics::GetHorizontalerAbstand(exponiert_);
  anzeige_.klippen = statics::GetExponierteLageArt(exponiert_) == statics::kKlippenUndSpruenge;
  anzeige_.beiwert = statics::GetTopographieBeiwert(exponiert_);
  if (OnDisplay) OnDisplay();
}

void ExponiertPresenter::BerechneTopographieBeiwert() {
  // A stored building height of 8500 enters the calculation as 8.5.
  const double z = statics::GetGebaeudehoehe(haus_) / 1000.0;
  const double co = statics::TopographieBeiwertDesStandorts(exponiert_, z);
  statics::SetTopographieBeiwert(exponiert_, co);
  // A coefficient of exactly 1.0 counts as not exposed; 1.2 sets the flag.
  statics::SetExponiert(exponiert_, co > 1.0);
  UpdateAnzeige();
  if (OnChange) OnChange();
}

void ExponiertPresenter::HoeheGeaendert(int32_t meter) {
  // Returning on an equal value keeps an untouched edit from recomputing and from reporting a
  // change.
  if (meter == statics::GetEffektiveHoehe(exponiert_)) return;
  statics::SetEffektiveHoehe(exponiert_, meter);
  BerechneTopographieBeiwert();
}

void ExponiertPresenter::LuvGeaendert(int32_t meter) {
  if (meter == statics::GetLaengeLuv(exponiert_)) return;
  statics::SetLaengeLuv(exponiert_, meter);
  BerechneTopographieBeiwert();
}

void ExponiertPresenter::LeeGeaendert(int32_t meter) {
  if (meter == statics::GetLaengeLee(exponiert_)) return;
  statics::SetLaengeLee(exponiert_, meter);
  BerechneTopographieBeiwert();
}

void ExponiertPresenter::AbstandGeaendert(int32_t meter) {
  if (meter == statics::GetHorizontalerAbstand(exponiert_)) return;
  statics::SetHorizontalerAbstand(exponiert_, meter);
  BerechneTopographieBeiwert();
}

void ExponiertPresenter::KuppenGeklickt() { ArtGeklickt(statics::kKuppenUndKaemme); }
void ExponiertPresenter::KlippenGeklickt() { ArtGeklickt(statics::kKlippenUndSpruenge); }

void ExponiertPresenter::ArtGeklickt(int32_t art) {
  if (statics::GetExponierteLageArt(exponiert_) == art) return;
  ZeigeSkizze(art);
  statics::SetExponierteLageArt(exponiert_, art);
  BerechneTopographieBeiwert();
}

void ExponiertPresenter::ZeigeSkizze(int32_t art) {
  const char* name = art == statics::kKlippenUndSpruenge ? kSkizzeKlippe : kSkizzeKuppe;
  if (skizze_ == name) return;
  if (OnSkizze) OnSkizze(name);
  // Recorded after the call, so a sketch whose loading throws does not count as shown and is tried
  // again next time.
  skizze_ = name;
}

std::vector<Caption> ExponiertPresenter::Captions() {
  return {
      {"labArtDerExponiertenLage", 107004}, {"rbKuppenUndKaemme", 118023}, {"rbKlippenUndSpruenge", 118024},
      {"labLage", 107005},                  {"labelHoeheH", 112088},       {"labelLaengeLu", 112089},
      {"labelLaengeLe", 112090},            {"labelAbstandX", 112091},
  };
}

NumericEditSettings ExponiertPresenter::LaengenSettings() {
  NumericEditSettings s;
  s.decimals = 0;
  s.hasMinimum = s.hasMaximum = true;
  s.minimum = 0.0;
  s.maximum = 1500.0;
  s.suffix = " m";
  return s;
}

NumericEditSettings ExponiertPresenter::AbstandSettings() {
  // Takes over the length settings and moves the lower limit alone: a length runs from 0 to 1500
  // m, the distance from -1500 to 1500 m, as the building may stand on either side.
  NumericEditSettings s = LaengenSettings();
  s.minimum = -1500.0;
  return s;
}

}  // namespace planner
