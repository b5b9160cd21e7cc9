#pragma once
// A house object built field by field for the tests of the house model.

#include <memory>

#include "objectstore/UniList.h"
#include "statics/model/HausParameterList.h"

namespace statics::testing {

struct HausMasse {
  int Form = kDachformSatteldach;
  double L = 10000;  // length along the eave
  double B = 6000;   // width across the main faces
  double H = 8000;   // height of the highest roof line
  double T = 45;     // eave pitch
  double G = 45;     // gable pitch
  double t = 0;      // eave overhang
  double f = 0;      // ridge overhang
  double o = 0;      // verge overhang, written last so that it holds for hipped roofs too
};

// The house lives in a list of its own, as the house section of a request does.
class TestHaus {
 public:
  explicit TestHaus(const HausMasse& m) : haus_(list_.Add(nullptr, 90000, "Haus")) {
    SetDachform(haus_, m.Form);
    SetGebaeudelaenge(haus_, m.L);
    SetGebaeudebreite(haus_, m.B);
    SetGebaeudehoehe(haus_, m.H);
    SetTraufwinkel(haus_, m.T);
    SetGiebelwinkel(haus_, m.G);
    SetTraufueberhang(haus_, m.t);
    SetFirstueberhang(haus_, m.f);
    SetOrtsueberhang(haus_, m.o);
  }
  TUniversalObject* operator->() const { return haus_; }
  operator TUniversalObject*() const { return haus_; }

 private:
  TUniversalList list_;
  TUniversalObject* haus_;
};

}  // namespace statics::testing
