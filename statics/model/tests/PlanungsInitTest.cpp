/*
 * Checks how a plan gets its child lists and how the results of its load zones are condensed into
 * one state of 0, 1 or 2. Utilisations written on a zone become pass flags through
 * SetzeBereichNachweise, SetBereiche copies the zones under the configuration, and
 * BerechneNachgewiesen judges that copy together with the module type, rail strands and module
 * rows found there. The order matters: flags have to be written before the copy is taken, because
 * later changes to the zone do not reach it. State 0 stands for an incomplete construction or a
 * withdrawn proof, 1 for a failed zone and 2 for a passed one.
 */
#include "statics/model/PlanungsInit.h"

#include <gtest/gtest.h>

#include <vector>

#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {
namespace {

// The neighbour is added first with Id -50, so the plan becomes -51 and project-wide numbering
// differs visibly from numbering within the plan's own list. The members initialise in declaration
// order, so projekt_ has to stay ahead of the two pointers into it.
class Init : public ::testing::Test {
 protected:
  TUniversalList projekt_;
  TUniversalObject* nachbar_ = projekt_.AddNew(-50, 0, 90000, "Haus");
  TUniversalObject* plan_ = projekt_.Add(nullptr, 100000, "Planung");
};

TEST_F(Init, GivesAFreshPlanItsEighteenListsInOrder) {
  InitPlanungsListen(plan_);
  // Compared position by position, so a list moved within the sequence fails just as a missing one
  // does.
  const std::vector<std::pair<int32_t, std::string>> erwartet{
      {5000, "Modulkoords"},       {5017, "ModulStraenge"},      {5012, "Schienen"},
      {5018, "AdapterList"},       {5027, "BlechList"},          {5030, "DeletedModule"},
      {5006, "PVFeldSize"},        {5015, "Rutschsicherungen"},  {4000, "ToteBereiche"},
      {5014, "Kreuzschienen"},     {11000, "Stueckliste"},       {5021, "Schienenverbinder"},
      {5024, "Beschriftungen"},    {5035, "TraufStuecke"},       {5036, "FirstStuecke"},
      {5037, "SeitenSogsicherung"}, {5038, "MittenSogsicherung"}, {5034, "ModulFelder"},
  };
  const TUniversalList* kinder = plan_->Children();
  ASSERT_NE(kinder, nullptr);
  // Asserted rather than expected, since the loop below indexes both sequences up to 17.
  ASSERT_EQ(kinder->Count(), 18);
  for (int i = 0; i < 18; ++i) {
    const TUniversalObject* kind = kinder->At(i);
    EXPECT_EQ(kind->Key, erwartet[i].first) << i;
    EXPECT_EQ(kind->Name, erwartet[i].second) << i;
    // 5006 is the exception among the eighteen: it carries short properties and no child list.
    if (kind->Key == 5006) {
      EXPECT_EQ(kind->Children(), nullptr);
      EXPECT_NE(kind->ShortProperties(), nullptr);
    } else {
      // The other lists have to exist while still empty, so Children() can be used on them
      // straight after the initialisation.
      ASSERT_NE(kind->Children(), nullptr) << kind->Name;
      EXPECT_EQ(kind->Children()->Count(), 0) << kind->Name;
    }
  }
  // The first seventeen number the plan's own list; the module fields the whole
  // project, where the house holds -50 and the plan -51.
  EXPECT_EQ(kinder->At(0)->Id, -2);
  // Ids count downwards from -2, so the seventeenth child has -2 - 16 = -18.
  EXPECT_EQ(kinder->At(16)->Id, -18);
  EXPECT_EQ(kinder->At(17)->Id, -52);  // below the plan (-51) and the house
}

// The rail list already exists with one strand before the first call, and the second call finds a
// complete plan. A count of 18 instead of 19 or 36 shows that lists are looked up before they are
// added.
TEST_F(Init, LeavesExistingChildrenAndCreatesNothingTwice) {
  TUniversalObject* schienen = plan_->ProvideChildren()->Add(nullptr, 5012, "Schienen");
  AddStrang(schienen, {0, 0, 0}, {1000, 0, 0});
  InitPlanungsListen(plan_);
  InitPlanungsListen(plan_);
  EXPECT_EQ(plan_->Children()->Count(), 18);
  EXPECT_EQ(GetSchienen(plan_), schienen);
  EXPECT_EQ(GetAnzahlStraenge(schienen), 1);
  // In a fresh plan the rails come third; here they stay at index 0, so code must find a list by
  // its key and not by its position.
  EXPECT_EQ(plan_->Children()->At(0), schienen);  // its place is kept too
}

// Pairs the property id of a utilisation with the getter of the flag it has to withdraw.
struct NachweisFall {
  int32_t Auslastung;
  bool (*Flag)(const TUniversalObject*);
};

TEST(SetzeBereichNachweise, EachUtilisationWithdrawsItsOwnFlag) {
  // Eleven utilisations lead to eight flags, because the first four share the fastener flag: any
  // one of them above 1 withdraws it.
  const std::vector<NachweisFall> faelle{
      {10058, &GetBereichNachweisBefestiger},
      {5041, &GetBereichNachweisBefestiger},
      {5042, &GetBereichNachweisBefestiger},
      {5043, &GetBereichNachweisBefestiger},
      {10061, &GetBereichNachweisSpannungSchiene},
      {10081, &GetBereichNachweisDurchbiegungSchiene},
      {10082, &GetBereichNachweisKragarmSchiene},
      {10084, &GetBereichNachweisSchienenanschluss},
      {10065, &GetBereichNachweisSpannungKreuzschiene},
      {10083, &GetBereichNachweisDurchbiegungKreuzschiene},
      {10085, &GetBereichNachweisKragarmKreuzschiene},
  };
  const std::vector<bool (*)(const TUniversalObject*)> alle{
      &GetBereichNachweisBefestiger,           &GetBereichNachweisSpannungSchiene,
      &GetBereichNachweisDurchbiegungSchiene,  &GetBereichNachweisKragarmSchiene,
      &GetBereichNachweisSchienenanschluss,    &GetBereichNachweisSpannungKreuzschiene,
      &GetBereichNachweisDurchbiegungKreuzschiene, &GetBereichNachweisKragarmKreuzschiene};
  for (const NachweisFall& f : faelle) {
    // A new zone for each case keeps the excess of the previous one from withdrawing a second
    // flag.
    TUDachLasten lasten;
    TUniversalObject* zone = lasten.AddBereich();
    zone->SetShortDouble(1.0, f.Auslastung);  // exactly full use passes
    SetzeBereichNachweise(zone);
    // Only one utilisation is present on the zone, yet all eight flags are true, so a missing
    // utilisation counts as passed.
    for (auto flag : alle) EXPECT_TRUE(flag(zone)) << f.Auslastung;
    zone->SetShortDouble(1.0001, f.Auslastung);
    SetzeBereichNachweise(zone);
    // Compares function pointers: the expected value is false for the flag of this case and true
    // for the other seven. The second call also shows that a flag once true is taken back.
    for (auto flag : alle) EXPECT_EQ(flag(zone), flag != f.Flag) << f.Auslastung;
  }
}

// A configuration that has a module type and, until a test adds them, neither rails nor module
// rows. The zone starts without written flags and lives in lasten_, outside the configuration.
class Nachgewiesen : public ::testing::Test {
 protected:
  Nachgewiesen() {
    konfiguration_->ProvideChildren()->Add(nullptr, 2000, "Modultyp");
    zone_ = lasten_.AddBereich();
  }
  // Adds the zones as they stand and computes the state.
  int Zustand() {
    // Appends a copy of the zones. Tests that compute a second time on the same zones call
    // BerechneNachgewiesen directly, because the first copy is the one that counts.
    SetBereiche(konfiguration_, &lasten_);
    BerechneNachgewiesen(konfiguration_);
    return GetNachgewiesen(konfiguration_);
  }
  // The strands all lie on the same coordinates, as only their number matters to the state.
  TUniversalObject* Schienen(int straenge) {
    TUniversalObject* schienen = konfiguration_->ProvideChildren()->Add(nullptr, 5012, "Schienen");
    for (int i = 0; i < straenge; ++i) AddStrang(schienen, {0, 0, 0}, {1000, 0, 0});
    return schienen;
  }

  TUniversalList konfigurationen_;
  TUniversalObject* konfiguration_ = konfigurationen_.Add(nullptr, 120001, "Konfiguration");
  TUDachLasten lasten_;
  TUniversalObject* zone_;
};

// No utilisation is written, so SetzeBereichNachweise sets the flags to true and the zone passes.
TEST_F(Nachgewiesen, ProvenZonesGiveTwo) {
  SetzeBereichNachweise(zone_);
  EXPECT_EQ(Zustand(), 2);
}

// Every zone proven, but one module of the second row marked removed: no
// rail, clamp or hook carries it, so nothing is proved.
TEST_F(Nachgewiesen, AModuleTheConstructionRemovedWithdrawsTheProof) {
  SetzeBereichNachweise(zone_);
  konfiguration_->ProvideChildren()->Add(nullptr, plan::kKindModulStraenge, "ModulStraenge");
  TUniversalList* reihen = GetModulStraenge(konfiguration_);
  ASSERT_TRUE(reihen);
  for (int r = 0; r < 2; ++r) {
    TUniversalList* reihe = AddModulStrang(*reihen);
    TModulKoords::AddModulKoord(*reihe, {0, -1000.0 * r, 0}, {1000, -1000.0 * r - 1700, 0});
    TModulKoords::AddModulKoord(*reihe, {1000, -1000.0 * r, 0}, {2000, -1000.0 * r - 1700, 0});
  }
  // The baseline: two rows of two modules are a complete construction, so the later 0 can only
  // come from the mark.
  ASSERT_EQ(Zustand(), 2);
  EXPECT_FALSE(EntzieheNachweisBeiEntferntenModulen(konfiguration_));
  EXPECT_EQ(GetNachgewiesen(konfiguration_), 2);
  // Marks the last module of the last row, which a search that stops at the first row or the first
  // module would miss.
  SetProperty5066(reihen->At(1)->Children()->At(1), true);
  EXPECT_TRUE(EntzieheNachweisBeiEntferntenModulen(konfiguration_));
  EXPECT_EQ(GetNachgewiesen(konfiguration_), 0);
  // A null configuration is accepted and reported as nothing withdrawn.
  EXPECT_FALSE(EntzieheNachweisBeiEntferntenModulen(nullptr));
}

TEST_F(Nachgewiesen, WithoutAModuleTypeTheConstructionIsIncomplete) {
  // Removes the module type added by the constructor; the zones are proven all the same, so the 0
  // comes from the construction.
  konfiguration_->Children()->Clear();
  SetzeBereichNachweise(zone_);
  EXPECT_EQ(Zustand(), 0);
}

// A rail list with a single strand gives 0 even with proven zones, while having no rail list at
// all is no obstacle, as the tests without rails reach 2.
TEST_F(Nachgewiesen, OneRailStrandIsIncompleteTwoAreJudgedOnTheZones) {
  SetzeBereichNachweise(zone_);
  Schienen(1);
  EXPECT_EQ(Zustand(), 0);
  AddStrang(GetSchienen(konfiguration_), {0, 0, 0}, {1000, 0, 0});
  BerechneNachgewiesen(konfiguration_);
  EXPECT_EQ(GetNachgewiesen(konfiguration_), 2);
}

TEST_F(Nachgewiesen, AnEmptyModuleRowListIsIncomplete) {
  SetzeBereichNachweise(zone_);
  TUniversalObject* reihen = konfiguration_->ProvideChildren()->Add(nullptr, 5017, "ModulStraenge");
  EXPECT_EQ(Zustand(), 0);
  // One row is enough to lift the state from 0 to 2, even though it holds no module.
  AddModulStrang(*reihen->ProvideChildren());
  BerechneNachgewiesen(konfiguration_);
  EXPECT_EQ(GetNachgewiesen(konfiguration_), 2);
}

TEST_F(Nachgewiesen, WithoutZonesTheStateStaysTwo) {
  // Starts from 1, so that the 2 has to be written by the computation. SetBereiche is not called,
  // hence the configuration has no zones to judge.
  SetNachgewiesen(konfiguration_, 1);
  BerechneNachgewiesen(konfiguration_);
  EXPECT_EQ(GetNachgewiesen(konfiguration_), 2);
}

// The zone's flags are absent and read as not passed, so a zone that skipped SetzeBereichNachweise
// yields 1.
TEST_F(Nachgewiesen, FlagsNeverWrittenFail) { EXPECT_EQ(Zustand(), 1); }

TEST_F(Nachgewiesen, AdapterUtilisationOfExactlyOnePasses) {
  SetzeBereichNachweise(zone_);
  // Written after the flags, so the adapter utilisation is judged by BerechneNachgewiesen itself
  // and not through a flag. The limit is inclusive: 1.0 passes, 1.0001 below does not.
  SetBereichAuslastungAdapterTyp2(zone_, 1.0);
  EXPECT_EQ(Zustand(), 2);
  TUniversalObject* zweite = lasten_.AddBereich();
  SetzeBereichNachweise(zweite);
  SetBereichAuslastungAdapterTyp3(zweite, 1.0001);
  // Drops the zone copy of the first computation, which would otherwise still be the one judged.
  // The module type goes with it and has to be added again, or the state would be 0.
  konfiguration_->Children()->Clear();
  konfiguration_->ProvideChildren()->Add(nullptr, 2000, "Modultyp");
  EXPECT_EQ(Zustand(), 1);
}

// The zone fails because its flags were never written. With 0x100 only the low byte counts, which
// is 0 and means no variant, so the state is 1; with variant 1 the same zone gives 0.
TEST_F(Nachgewiesen, AFailedZoneWithSupportsUnderAFasteningVariantGivesZero) {
  SetBereichFlag10119(zone_, true);
  konfiguration_->SetShortLongInt(0x100, plan::kBefestigungsvariante);  // low byte 0
  EXPECT_EQ(Zustand(), 1);
  konfiguration_->SetShortLongInt(1, plan::kBefestigungsvariante);
  BerechneNachgewiesen(konfiguration_);
  EXPECT_EQ(GetNachgewiesen(konfiguration_), 0);
}

// Two failing zones that would lead to different states: the first alone gives 1, the second alone
// 0. The result of 1 shows that the search ends at the first failure.
TEST_F(Nachgewiesen, TheFirstFailedZoneDecides) {
  SetzeBereichNachweise(zone_);
  zone_->SetShortDouble(2.0, 10061);
  // The flags hold the result of the last call, so the raised utilisation takes effect only after
  // this second one.
  SetzeBereichNachweise(zone_);  // fails, without supports
  TUniversalObject* zweite = lasten_.AddBereich();
  SetBereichFlag10119(zweite, true);  // would give 0
  konfiguration_->SetShortLongInt(2, plan::kBefestigungsvariante);
  EXPECT_EQ(Zustand(), 1);
}

}  // namespace
}  // namespace statics
