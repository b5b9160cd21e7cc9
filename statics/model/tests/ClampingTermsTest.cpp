/*
 * Checks how a plan, its module type and its house together decide the clamping side, the rail
 * direction and the special mounting case. Each case builds a fresh roof, writes its inputs
 * through the model's setters and then asks the predicates. The module type hangs below the plan
 * as a child, so the clamping predicates need just the plan, while the mounting predicates also
 * read the house.
 */
#include "statics/model/ClampingTerms.h"

#include <gtest/gtest.h>

#include "objectstore/UniList.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/HausParameterList_const.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ShortValues.h"

namespace statics {
namespace {

// A plan with its module type and a house, as the roads hand them over.
struct Roof {
  // The list has to stay the first member: the pointers below are initialised from it, in order of
  // declaration.
  TUniversalList list;
  TUniversalObject* haus = list.Add(nullptr, 90000, "Haus");
  TUniversalObject* plan = list.Add(nullptr, 100000, "Planung");
  TUniversalObject* modul = plan->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
};

// Short-side clamping needs both flags. Long-side clamping runs the rails up the slope in
// landscape and across it in portrait; short-side clamping swaps the two.
TEST(ClampingTerms, ShortSideClampingNeedsThePlanAndTheModuleTypeAndTurnsTheRails) {
  struct Case {
    bool planWantsShortSide;
    bool moduleAllowsIt;
    int ausrichtung;  // 1 landscape, 0 portrait
    bool shortSide;
    bool upTheSlope;
  };
  // The last row shows that orientation 2 counts as landscape: clamped on the short side, its
  // rails do not run up the slope.
  const Case cases[] = {
      {false, false, 1, false, true}, {false, true, 1, false, true},  {true, false, 1, false, true},
      {true, true, 1, true, false},   {false, true, 0, false, false}, {true, true, 0, true, true},
      {true, false, 0, false, false}, {true, true, 2, true, false},
  };
  for (const Case& c : cases) {
    Roof roof;
    SetKlemmungKurzeSeite(roof.plan, c.planWantsShortSide);
    TModulListe::SetShortSide(roof.modul, c.moduleAllowsIt);
    SetModulausrichtung(roof.plan, c.ausrichtung);
    EXPECT_EQ(c.shortSide, ClampedOnShortSide(roof.plan)) << c.planWantsShortSide << c.moduleAllowsIt << c.ausrichtung;
    EXPECT_EQ(c.upTheSlope, RailsUpTheSlope(roof.plan)) << c.planWantsShortSide << c.moduleAllowsIt << c.ausrichtung;
  }
  // A plan without module type never clamps on the short side.
  TUniversalList list;
  // Without a module child there is nothing to allow the short side, so the plan's wish alone must
  // not be enough.
  TUniversalObject* plan = list.Add(nullptr, 100000, "Planung");
  SetKlemmungKurzeSeite(plan, true);
  EXPECT_FALSE(ClampedOnShortSide(plan));
}

TEST(ClampingTerms, TheFirstSolarTermsNarrowStepByStep) {
  struct Case {
    bool flag;
    int unterkonstruktion;
    int befestigung;
    int variante;  // 10120
    bool module, onPurlins, special;
  };
  // The second row meets every condition, and each other row changes one value of it, so a failure
  // points to a single condition. Variant 1 ends just the special case; another fixing or
  // substructure also ends the purlin term.
  const Case cases[] = {
      {false, kUnterkonstruktionHolz, kBefestigungPfetten, 0, false, false, false},
      {true, kUnterkonstruktionHolz, kBefestigungPfetten, 0, true, true, true},
      {true, kUnterkonstruktionHolz, kBefestigungPfetten, 1, true, true, false},
      {true, kUnterkonstruktionHolz, kBefestigungLatten, 0, true, false, false},
      {true, 1, kBefestigungPfetten, 0, true, false, false},
  };
  for (const Case& c : cases) {
    Roof roof;
    TModulListe::SetFirstSolar(roof.modul, c.flag);
    SetUnterkonstruktion(roof.haus, c.unterkonstruktion);
    SetBefestigungsart(roof.haus, c.befestigung);
    WriteShortLongInt(roof.plan, plan::kBefestigungsvariante, c.variante);
    const std::string name = std::to_string(c.flag) + "/" + std::to_string(c.unterkonstruktion) + "/" +
                             std::to_string(c.befestigung) + "/" + std::to_string(c.variante);
    EXPECT_EQ(c.module, IsFirstSolarModule(roof.modul)) << name;
    EXPECT_EQ(c.onPurlins, IsFirstSolarOnPurlins(roof.modul, roof.haus)) << name;
    EXPECT_EQ(c.special, IsFirstSolarCase(roof.plan, roof.haus)) << name;
  }
  // A null module type is a valid argument and answers false.
  EXPECT_FALSE(IsFirstSolarModule(nullptr));
}

}  // namespace
}  // namespace statics
