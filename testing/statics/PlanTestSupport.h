#pragma once
// A plan (or configuration) built in code for the tests of the construction
// steps and checks: module type, module rows, module field, zones with their
// outlines and loads, dead areas.

#include <initializer_list>

#include "objectstore/UniList.h"
#include "productstore/DBModulList.h"
#include "statics/model/LastenList.h"
#include "statics/model/LastenList_Const.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/statics/HausTestSupport.h"

namespace statics::testing {

// The loads of a zone, kN/m²: design (D) and characteristic (K).
struct ZonenLasten {
  double DruckD = 0, SchubD = 0, SogD = 0, SogSchubD = 0;
  double DruckK = 0, SchubK = 0, SogK = 0, SogSchubK = 0;
};

inline void Belaste(TUniversalObject* zone, const ZonenLasten& l) {
  SetBereichDruckD(zone, l.DruckD);
  SetBereichSchubD(zone, l.SchubD);
  SetBereichSogD(zone, l.SogD);
  SetBereichSogSchubD(zone, l.SogSchubD);
  SetBereichDruckK(zone, l.DruckK);
  SetBereichSchubK(zone, l.SchubK);
  SetBereichSogK(zone, l.SogK);
  SetBereichSogSchubK(zone, l.SogSchubK);
}

class TestPlan {
 public:
  TestPlan() : plan_(projekt_.Add(nullptr, 100000, "Planung")) { InitPlanungsListen(plan_); }
  TUniversalObject* operator->() const { return plan_; }
  operator TUniversalObject*() const { return plan_; }

  // Module type with length and width (mm).
  TUniversalObject* Modul(double laenge, double breite) {
    modul_ = plan_->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetLength(modul_, laenge);
    TModulListe::SetWidth(modul_, breite);
    return modul_;
  }
  TUniversalObject* Modultyp() const { return modul_; }

  // A row of modules: each given by its upper left corner P1; P2 = P1 + (h, -v cos, -v sin).
  TUniversalList* Reihe(std::initializer_list<cad::TPoint3D> ecken, double h, double v, double cosA, double sinA) {
    TUniversalList* reihe = AddModulStrang(*GetModulStraenge(plan_));
    for (const cad::TPoint3D& p1 : ecken) {
      TModulKoords::AddModulKoord(*reihe, p1, {p1.X + h, p1.Y - v * cosA, p1.Z - v * sinA});
    }
    return reihe;
  }

  void Feld(const cad::TPoint3D& p1, const cad::TPoint3D& p2) {
    SetProperty5002(GetPVFeldSize(plan_), p1);
    SetProperty5005(GetPVFeldSize(plan_), p2);
  }

  // A zone with a rectangular outline x0..x1, y0..y1 (outline order).
  TUniversalObject* Zone(double x0, double y0, double x1, double y1) {
    TUniversalObject* bereiche = FindKind(plan_, plan::kKindBereiche);
    if (!bereiche) bereiche = plan_->ProvideChildren()->Add(nullptr, plan::kKindBereiche, "Bereiche");
    TUniversalObject* zone = bereiche->ProvideChildren()->Add(nullptr, lasten::kBereich, "Bereich");
    TUniversalList& punkte = *zone->ProvideChildren();
    AddPunkt(punkte, x0, y0, 0);
    AddPunkt(punkte, x1, y0, 0);
    AddPunkt(punkte, x1, y1, 0);
    AddPunkt(punkte, x0, y1, 0);
    return zone;
  }

  TUniversalObject* Schienen() const { return GetSchienen(plan_); }

 private:
  TUniversalList projekt_;
  TUniversalObject* plan_;
  TUniversalObject* modul_ = nullptr;
};

}  // namespace statics::testing
