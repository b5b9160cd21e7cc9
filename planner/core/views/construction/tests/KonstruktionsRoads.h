#pragma once
// Configurations built by the engine's construction steps on modules of the
// demo catalogue, for the drawing's tests and benchmark: a Pendix roof with
// cross rails and a Vorn roof, each about 200 modules. The demo catalogue
// must be the shared data folder (ROOFPLAN_DEMO_DATA_DIR).

#include <memory>
#include <string>

#include "objectstore/UniList.h"
#include "planner/core/DBKonfigurationen_.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "productstore/DBModulList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner::views::testing {

struct KonstruktionsStrasse {
  std::unique_ptr<planning::testing::TestProjekt> projekt;
  TKonfigurationen konfigurationen;
  TUniversalObject* konfiguration = nullptr;  // the chosen copy of the planned plan
  std::uint8_t linie = 0;
};

// The planned plan of a duopitch roof 56 m long, 12 m wide at 30 degrees on
// rafters, timber substructure, with module fields from the catalogue model,
// copied as the project's chosen configuration. Empty when the catalogue or
// the model is missing.
inline std::unique_ptr<KonstruktionsStrasse> PlaneStrasse(std::uint8_t linie, const std::string& modell,
                                                          int ausrichtung, int felder, double feldLaenge,
                                                          double feldHang) {
  TUniversalList katalog;
  if (!katalog.LoadFromFile(std::string(ROOFPLAN_DEMO_DATA_DIR) + "/Module.db", "", false)) return nullptr;
  const TUniversalObject* modul = nullptr;
  for (int32_t i = 0; i < katalog.Count() && modul == nullptr; ++i)
    if (TModulListe::GetModell(katalog.At(i)) == modell) modul = katalog.At(i);
  if (modul == nullptr) return nullptr;
  auto s = std::make_unique<KonstruktionsStrasse>();
  planning::testing::Dach d;
  d.L = 56000;
  d.B = 12000;
  s->projekt = std::make_unique<planning::testing::TestProjekt>(d);
  s->linie = linie;
  planning::testing::TestProjekt& p = *s->projekt;
  planning::SetModultyp(p.plan, modul);
  statics::SetModulausrichtung(p.plan, ausrichtung);
  statics::SetSchienenabstand(p.plan, 600);
  const double step = feldLaenge + 1000;
  for (int i = 0; i < felder; ++i) p.Feld(-27000 + i * step, -100, feldLaenge, feldHang);
  planning::TEngineKonstruktionsSchritte schritte;
  planning::TPlanungsKette(schritte, p.Dienste()).PlaneModulfelder(p.plan, p.haus, linie);
  s->konfiguration = s->konfigurationen.AddKonfiguration();
  s->konfiguration->Assign(p.plan, true, true, 0);
  statics::WriteShortBoolean(s->konfiguration, kKonfigurationAusgewaehlt, true);
  return s;
}

// Pendix: landscape modules, and one cross rail under each module row where
// the steps laid none, so that the drawing shows cross rails.
inline std::unique_ptr<KonstruktionsStrasse> PendixStrasse() {
  auto s = PlaneStrasse(0, "SW-60P 260", 0, 3, 17218, 6657);
  if (!s) return s;
  TUniversalObject* kreuz = statics::GetKreuzschienen(s->konfiguration);
  if (statics::GetAnzahlStraenge(kreuz) == 0) {
    TUniversalList* reihen = statics::GetModulStraenge(s->konfiguration);
    for (int32_t r = 0; r < reihen->Count(); ++r) {
      const TUniversalList* reihe = reihen->At(r)->Children();
      if (reihe == nullptr || reihe->Count() == 0) continue;
      const cad::TPoint3D a = statics::GetKoordP1(reihe->At(0));
      const cad::TPoint3D b = statics::GetKoordP2(reihe->At(reihe->Count() - 1));
      const cad::TPoint3D mitte{0, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
      statics::AddStrang(kreuz, {a.X, mitte.Y, mitte.Z}, {b.X, mitte.Y, mitte.Z});
    }
  }
  return s;
}

// Vorn: glass-glass modules between double rails with eave and ridge pieces.
inline std::unique_ptr<KonstruktionsStrasse> VornStrasse() {
  return PlaneStrasse(2, "GG-60 300 Glas-Glas", 0, 3, 17218, 6657);
}

}  // namespace planner::views::testing
