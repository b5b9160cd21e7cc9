/*
 * Builds a complete small project in memory: one list holds a house and a plan, the constructor
 * fills the house from a roof description, and the helpers then add module type, fields, dead
 * areas and rows to the plan. Lengths given along the slope are turned into Y and Z with the
 * cosine and sine fixed at construction. Code under test receives the two object pointers and the
 * services, and the test reads rows and messages back from the same project.
 */
#pragma once
// Hand-built house and planning objects for the tests of the planning chain:
// a house with a roof form and pitch, a plan with a module type, module
// fields, dead areas and module rows, and the planner services (dictionary
// in German, a scripted message sink).

#include <cmath>
#include <numbers>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/UniList.h"
#include "planner/core/planning/PlanerDienste.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::planning::testing {

using cad::TPoint3D;

inline double Rad(double grad) { return grad * std::numbers::pi / 180.0; }

struct Dach {
  int Form = statics::kDachformSatteldach;
  double Neigung = 30;       // eave pitch, and gable pitch
  // L runs along X and B along Y, both centred on zero: the default gable roof spans X -6000 to
  // 6000, with the eave at Y -5000 and the ridge at Y 0.
  double L = 12000, B = 10000, H = 6000;
  double Ueberstand = 0;     // eave, ridge and verge overhang
  int Befestigung = 0;       // 0 rafters, 1 purlins, 2 battens
  int Unterkonstruktion = 2;
  int Deckung = 1;
};

class TestProjekt {
 public:
  explicit TestProjekt(const Dach& d = Dach{})
      : haus(liste_.Add(nullptr, 90000, "Haus")), plan(liste_.Add(nullptr, 100000, "Planung")) {
    statics::SetDachform(haus, d.Form);
    statics::SetGebaeudelaenge(haus, d.L);
    statics::SetGebaeudebreite(haus, d.B);
    statics::SetGebaeudehoehe(haus, d.H);
    statics::SetTraufwinkel(haus, d.Neigung);
    // One pitch feeds both angles; a test that needs another gable pitch sets it on haus
    // afterwards.
    statics::SetGiebelwinkel(haus, d.Neigung);
    statics::SetTraufueberhang(haus, d.Ueberstand);
    statics::SetFirstueberhang(haus, d.Ueberstand);
    statics::SetOrtsueberhang(haus, d.Ueberstand);
    statics::SetBefestigungsart(haus, d.Befestigung);
    statics::SetUnterkonstruktion(haus, d.Unterkonstruktion);
    statics::SetDacheindeckungsart(haus, d.Deckung);
    statics::SetSparrenabstand(haus, 800);
    statics::SetSparrenbreite(haus, 80);
    statics::SetPfettenabstand(haus, 1500);
    statics::SetLattenabstand(haus, 350);
    statics::SetLattenbreite(haus, 50);
    statics::InitPlanungsListen(plan);
    texte.Clear();
    languages::FillLangList_DEU(texte);
    // Form 0 counts as flat whatever the pitch says. Both factors are computed just once, so a
    // pitch changed on haus later does not reach Feld or ReiheMit.
    cosA = statics::GetDachform(haus) ? std::cos(Rad(d.Neigung)) : 1.0;
    sinA = statics::GetDachform(haus) ? std::sin(Rad(d.Neigung)) : 0.0;
  }

  // Module length and width (mm); orientation 0 portrait, 1 landscape.
  TUniversalObject* Modultyp(double laenge, double breite, int ausrichtung = 0, bool kurzeSeite = false,
                          bool gerahmt = true) {
    // The catalogue ends with this call and m belongs to it, so the pointer returned is the one
    // read back from the plan.
    TUniversalList katalog;
    TUniversalObject* m = TModulListe::NewItem(katalog);
    TModulListe::SetLength(m, laenge);
    TModulListe::SetWidth(m, breite);
    TModulListe::SetShortSide(m, kurzeSeite);
    TModulListe::SetIsFramed(m, gerahmt);
    SetModultyp(plan, m);
    statics::SetModulausrichtung(plan, ausrichtung);
    statics::SetKlemmungKurzeSeite(plan, kurzeSeite);
    return statics::GetModultyp(plan);
  }

  // A field from its upper left corner: `laenge` along the eave and `hang`
  // measured along the slope.
  TUniversalObject* Feld(double x, double y, double laenge, double hang, double z = 5000) {
    TUniversalObject* feld = AddModulfeld(plan);
    TUniversalObject* ecken = GetModulfeldEcken(feld);
    statics::SetProperty5002(ecken, {x, y, z});
    // Down the slope both Y and Z fall. At 30 degrees a field from (0, 0, 5000) with laenge 5126
    // and hang 1650 ends at X 5126, Y about -1428.9 and Z 4175.
    statics::SetProperty5005(ecken, {x + laenge, y - hang * cosA, z - hang * sinA});
    return feld;
  }

  // The corners are taken as they are, in plan coordinates; unlike in Feld, nothing is converted
  // from a slope length.
  void ToterBereich(const TPoint3D& p1, const TPoint3D& p2, int art) {
    statics::AddToterBereich(*statics::GetToteBereiche(plan), p1, p2, art);
  }

  TUniversalList* Reihen() const { return statics::GetModulStraenge(plan); }
  int32_t AnzahlReihen() const { return Reihen()->Count(); }
  TUniversalList* Reihe(int32_t i) const { return Reihen()->At(i)->Children(); }
  TUniversalObject* ModulIn(int32_t reihe, int32_t index) const { return Reihe(reihe)->At(index); }
  TPoint3D P1(int32_t reihe, int32_t index) const { return statics::GetKoordP1(ModulIn(reihe, index)); }
  // A row left without modules shows as 0, so it can be told apart from a row that was removed.
  std::vector<int32_t> Reihenlaengen() const {
    std::vector<int32_t> n;
    for (int32_t i = 0; i < AnzahlReihen(); ++i) n.push_back(Reihe(i)->Count());
    return n;
  }
  // Appends a row of modules given by their first corners.
  TUniversalList* ReiheMit(std::initializer_list<TPoint3D> ecken, double mh, double mv, int32_t feld,
                           std::initializer_list<bool> geloescht = {}) {
    TUniversalList* reihe = statics::AddModulStrang(*Reihen());
    auto flag = geloescht.begin();
    for (const TPoint3D& p : ecken) {
      TUniversalObject* m = statics::TModulKoords::AddModulKoord(*reihe, p, {p.X + mh, p.Y - mv * cosA, p.Z - mv * sinA});
      SetModulfeldNummer(m, feld);
      // Flags pair with modules by position. With three corners and two flags the third module's
      // property is not set; surplus flags are ignored.
      if (flag != geloescht.end()) statics::SetProperty5066(m, *flag++);
    }
    return reihe;
  }

  // Messages raised through these services can be read from meldungen afterwards.
  TPlanerDienste Dienste() { return {meldungen, texte}; }

 private:
  // Has to stay above haus and plan: the constructor creates both inside this list, and members
  // are initialised in declaration order. Both pointers are valid only as long as the project
  // lives.
  TUniversalList liste_;

 public:
  TUniversalObject* haus;
  TUniversalObject* plan;
  double cosA = 1.0, sinA = 0.0;
  languages::TLangList texte;
  testing_support::ScriptedMessageSink meldungen;
};

}  // namespace planner::planning::testing
