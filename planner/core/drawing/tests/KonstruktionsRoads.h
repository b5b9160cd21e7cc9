#pragma once
// Configurations built by the engine's construction steps on modules of the
// demo catalogue, for the drawing's tests and benchmark: a Pendix roof with
// cross rails and a Vorn roof, each about 200 modules. The demo catalogue
// must be the shared data folder (ROOFPLAN_DEMO_DATA_DIR).

#include <algorithm>
#include <memory>
#include <string>

#include "objectstore/UniList.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "productstore/DBModulList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner::views::testing {

struct KonstruktionsStrasse {
  std::unique_ptr<planning::testing::TestProjekt> projekt;
  statics::TKonfigurationen konfigurationen;
  TUniversalObject* konfiguration = nullptr;  // the chosen copy of the planned plan
  std::uint8_t linie = 0;
};

// The planned plan of a duopitch roof 12 m wide at 30 degrees on rafters,
// timber substructure, as long as the module fields need, with fields of the
// catalogue model 1 m apart, copied as the project's chosen configuration.
// Empty when the catalogue or the model is missing.
inline std::unique_ptr<KonstruktionsStrasse> PlaneStrasse(std::uint8_t linie, const std::string& modell,
                                                          int ausrichtung, int felder, double feldLaenge,
                                                          double feldHang) {
  const double step = feldLaenge + 1000;
  TUniversalList katalog;
  if (!katalog.LoadFromFile(std::string(ROOFPLAN_DEMO_DATA_DIR) + "/Module.db", "", false)) return nullptr;
  const TUniversalObject* modul = nullptr;
  for (int32_t i = 0; i < katalog.Count() && modul == nullptr; ++i)
    if (TModulListe::GetModell(katalog.At(i)) == modell) modul = katalog.At(i);
  if (modul == nullptr) return nullptr;
  auto s = std::make_unique<KonstruktionsStrasse>();
  planning::testing::Dach d;
  d.L = felder * step + 1000;
  d.B = 12000;
  s->projekt = std::make_unique<planning::testing::TestProjekt>(d);
  s->linie = linie;
  planning::testing::TestProjekt& p = *s->projekt;
  planning::SetModultyp(p.plan, modul);
  statics::SetModulausrichtung(p.plan, ausrichtung);
  statics::SetSchienenabstand(p.plan, 600);
  for (int i = 0; i < felder; ++i) p.Feld(-d.L / 2 + 1000 + i * step, -100, feldLaenge, feldHang);
  planning::TEngineKonstruktionsSchritte schritte;
  planning::TPlanungsKette(schritte, p.Dienste()).PlaneModulfelder(p.plan, p.haus, linie);
  s->konfiguration = s->konfigurationen.AddKonfiguration();
  s->konfiguration->Assign(p.plan, true, true, 0);
  statics::WriteShortBoolean(s->konfiguration, statics::kKonfigurationAusgewaehlt, true);
  return s;
}

// Pendix with cross rails: where the steps laid none, cross rails run up the
// slope under the rails every 1.6 m, from the lowest rail to the highest.
inline std::unique_ptr<KonstruktionsStrasse> PendixStrasse() {
  auto s = PlaneStrasse(0, "SW-60P 260", 0, 3, 17218, 6657);
  if (!s) return s;
  TUniversalObject* kreuz = statics::GetKreuzschienen(s->konfiguration);
  const TUniversalObject* schienen = statics::GetSchienen(s->konfiguration);
  const int32_t n = statics::GetAnzahlStraenge(schienen);
  if (statics::GetAnzahlStraenge(kreuz) == 0 && n > 1) {
    cad::TPoint3D unten = statics::GetStrangAnfang(statics::GetStrang(schienen, 0)), oben = unten;
    double links = 1e300, rechts = -1e300;
    for (int32_t i = 0; i < n; ++i) {
      for (const cad::TPoint3D& p : {statics::GetStrangAnfang(statics::GetStrang(schienen, i)),
                                     statics::GetStrangEnde(statics::GetStrang(schienen, i))}) {
        if (p.Y < unten.Y) unten = p;
        if (p.Y > oben.Y) oben = p;
        links = std::min(links, p.X);
        rechts = std::max(rechts, p.X);
      }
    }
    for (double x = links + 300; x < rechts; x += 1600)
      statics::AddStrang(kreuz, {x, unten.Y - 50, unten.Z}, {x, oben.Y + 50, oben.Z});
  }
  return s;
}

// Vorn: glass-glass modules between double rails with eave and ridge pieces.
inline std::unique_ptr<KonstruktionsStrasse> VornStrasse() {
  return PlaneStrasse(2, "GG-60 300 Glas-Glas", 0, 4, 17218, 6657);
}

}  // namespace planner::views::testing
