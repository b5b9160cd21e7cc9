#pragma once
// A planning request of the Vorn line for a demo roof: a duopitch face 10 m
// long, 8 m wide, 30° pitch, 300 mm eave and verge overhangs (zone frame: x
// -5300..5300 along the eave, y -4300 at the eave to 0 at the ridge, plan
// measure); two rows of four portrait modules 1000 x 1700 mm, 20 kg, with a
// short rail strand up the slope at every seam (x -2000 to 2000 in steps of
// 1000); velocity pressure 0.5 and roof snow 1.0 kN/m², 300 m altitude.

#include <cmath>
#include <numbers>

#include "objectstore/UniList.h"
#include "platform/Variant.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBModulList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics::testing {

class VornRequest {
 public:
  static constexpr double kPitch = 30;
  static constexpr double kRowTops[2] = {-1000, -2490};
  static constexpr double kModuleLength = 1700;

  VornRequest() {
    haus_ = list_.Add(nullptr, 90000, "Haus");
    lasten_ = list_.Add(nullptr, 80000, "Lasten");
    planung_ = list_.Add(nullptr, 100000, "Planung");
    exponiert_ = list_.Add(nullptr, 70000, "Exponiert");

    SetDachform(haus_, kDachformSatteldach);
    SetGebaeudelaenge(haus_, 10000);
    SetGebaeudebreite(haus_, 8000);
    SetGebaeudehoehe(haus_, 6000);
    SetTraufwinkel(haus_, kPitch);
    SetGiebelwinkel(haus_, kPitch);
    SetTraufueberhang(haus_, 300);
    SetFirstueberhang(haus_, 0);
    SetOrtsueberhang(haus_, 300);

    LastParameterList::SetGeschwindigkeitsdruck(lasten_, 0.5);
    LastParameterList::SetSchneelast(lasten_, 1.0);
    LastParameterList::SetGelaendehoehe(lasten_, 300);
    SetTopographieBeiwert(exponiert_, 1.0);

    InitPlanungsListen(planung_);
    TUniversalObject* modul = planung_->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetLength(modul, kModuleLength);
    TModulListe::SetWidth(modul, 1000);
    TModulListe::SetWeight(modul, 20);
    TModulListe::SetHeight(modul, 35);
    SetModulausrichtung(planung_, 0);
    const double c = std::cos(kPitch * std::numbers::pi / 180);
    const double s = std::sin(kPitch * std::numbers::pi / 180);
    for (const double top : kRowTops) {
      TUniversalList* reihe = AddModulStrang(*GetModulStraenge(planung_));
      for (int i = 0; i < 4; ++i) {
        const cad::TPoint3D p1{-2000.0 + 1000 * i, top, 0};
        TModulKoords::AddModulKoord(*reihe, p1, {p1.X + 1000, top - kModuleLength * c, -kModuleLength * s});
      }
      for (int i = 0; i <= 4; ++i) {
        AddStrang(GetSchienen(planung_), {-2000.0 + 1000 * i, top, 0}, {-2000.0 + 1000 * i, top - kModuleLength * c, 0});
      }
    }
  }

  // A base rail of the given section values as the rail article of the planning.
  void Rail(double iy, double iz, double wy, double wz) {
    TUniversalObject* rail = TBaseRails::NewItem(rails_);
    TBaseRails::SetStaticIy(rail, iy);
    TBaseRails::SetStaticIz(rail, iz);
    TBaseRails::SetStaticWy(rail, wy);
    TBaseRails::SetStaticWz(rail, wz);
    SetSchienenTyp(planung_, rail);
  }

  platform::Variant Variant() const { return list_.SaveToVariant(true, "", 0); }

  TUniversalObject* Haus() const { return haus_; }
  TUniversalObject* Lasten() const { return lasten_; }
  TUniversalObject* Planung() const { return planung_; }
  TUniversalObject* Exponiert() const { return exponiert_; }

 private:
  mutable TUniversalList list_;
  TBaseRails rails_;
  TUniversalObject* haus_;
  TUniversalObject* lasten_;
  TUniversalObject* planung_;
  TUniversalObject* exponiert_;
};

}  // namespace statics::testing
