// The Vorn parameter form: its lists, the suction safeguard and black
// anodising, and the step that presets it and stores on OK only.

#include <gtest/gtest.h>

#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/VornParameter.h"
#include "planner/core/planning/tests/ParameterFormsTestSupport.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/ScriptedMessageSink.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

const std::vector<Blech> kBleche{
    {"Oben V", btOben, 0, "2"},           {"Oben Q", btOben, 0, "1"},
    {"Oben inaktiv", btOben, 0, "2", 1, nullptr, false},
    {"Seite V", btAbdichtungSeitlich, 0, "2"}, {"Mitte 1", btMitte, 0, "1,2"},
    {"Mitte 2", btMitte, 0, "2"},         {"Band", btUnten, 0, "2"},
    {"Band Brasko", btUnten, 0, "2"},
};

class VornParameterTest : public ::testing::Test {
 protected:
  // Stands in for the form: `aktion` plays the user on the live presenter, and its result is the
  // answer, true for OK and false for Cancel. Without an `aktion` the dialog confirms the preset
  // values untouched.
  struct Dialog : VornParameterDialog {
    std::function<bool(VornParameterPresenter&)> aktion;
    bool Zeigen(VornParameterPresenter& p) override { return aktion ? aktion(p) : true; }
  };

  // The callback ignores its argument and serialises the same sheets for whatever is requested, so
  // the step runs without a server.
  ParameterListenQuelle Quelle() {
    ParameterListenQuelle q;
    q.lokal = false;
    q.abruf = [](const std::string&) { return Bleche(kBleche)->SaveToVariant(true, "", 17); };
    return q;
  }
  // Each call works on the same `objekt.plan`, so a second call within one test starts from what
  // the first one stored.
  bool Schritt() { return VornParameterSchritt(objekt.plan, 0, Quelle(), DeutscherText, dialog, sink); }

  PlanObjekt objekt;
  Dialog dialog;
  testing_support::ScriptedMessageSink sink;
};

TEST_F(VornParameterTest, ListsHoldActiveSheetsOfLineTwoByKind) {
  VornParameterPresenter p(0, Bleche(kBleche), DeutscherText);
  EXPECT_EQ(p.abdeckblechOben.texte, (std::vector<std::string>{"Keins", "Oben V"}));
  EXPECT_EQ(p.abdeckblechSeite.texte, (std::vector<std::string>{"Keins", "Seite V"}));
  EXPECT_EQ(p.dichtungsband.texte, (std::vector<std::string>{"Keins", "Band", "Band Brasko"}));
  EXPECT_EQ(p.abdeckblechOben.GewaehlterText(), "Keins");
  EXPECT_EQ(p.dichtungsband.GewaehlterText(), "Keins");
  EXPECT_EQ(p.abdeckblechMitte.GewaehlterText(), "Mitte 2") << "the last middle sheet";
  // The middle sheet is shown but cannot be changed by the user; the step still stores it, as the
  // OK test checks.
  EXPECT_FALSE(p.abdeckblechMitte.enabled);
  EXPECT_EQ(p.sogSicherung.GewaehlterText(), "Standard Sogsicherung Mitte");
  EXPECT_FALSE(p.schwarzEloxiertEnabled);
}

// The stored choice is the list index plus one, and black anodising counts only at index 2. A
// checked box at index 1 gives choice 2 and is saved as false; at index 2 the box itself decides.
TEST_F(VornParameterTest, SuctionSafeguardChoiceAndBlackAnodising) {
  struct Fall {
    int index;
    bool geprueft;
    int wahl;
    bool enabled, gespeichert;
  };
  // One presenter goes through all rows, so the third row also proves that the box becomes
  // available again after two choices that disabled it.
  VornParameterPresenter p(0, Bleche({}), DeutscherText);
  for (const Fall& f : std::vector<Fall>{{0, true, 1, false, false},
                                         {1, true, 2, false, false},
                                         {2, true, 3, true, true},
                                         {2, false, 3, true, false}}) {
    SCOPED_TRACE(f.index);
    // The box is set before the choice is made, so the third row fails if choosing a safeguard
    // clears the check.
    p.schwarzEloxiert = f.geprueft;
    p.SogSicherungGewaehlt(f.index);
    EXPECT_EQ(p.SogSicherungWahl(), f.wahl);
    EXPECT_EQ(p.schwarzEloxiertEnabled, f.enabled);
    EXPECT_EQ(p.SchwarzEloxiertGespeichert(), f.gespeichert);
  }
}

TEST_F(VornParameterTest, OkStoresTheChoices) {
  // Stored as true beforehand, so that the false expected after the step must have been written by
  // it and cannot be a leftover default.
  SetIsSchwarzEloxiert(objekt.plan, true);
  dialog.aktion = [](VornParameterPresenter& p) {
    p.SogSicherungGewaehlt(1);  // another entry than the continuous one
    EXPECT_TRUE(p.schwarzEloxiert) << "preset from 10118";
    p.dichtungsband.WaehleText("Band Brasko");
    p.abdeckblechSeite.WaehleText("Seite V");
    p.kompriband = true;
    p.dreiecksSchaumfueller = true;
    return true;
  };
  ASSERT_TRUE(Schritt());
  // Index 1 is stored as 2; the next run has to map it back to index 1.
  EXPECT_EQ(statics::GetBefestigungssystem(objekt.plan), 2);
  EXPECT_FALSE(statics::GetIsSchwarzEloxiert(objekt.plan)) << "stored false even though still checked";
  EXPECT_TRUE(statics::GetProperty5055(objekt.plan)) << "Brasko in the sealing tape";
  EXPECT_TRUE(statics::GetProperty5053(objekt.plan));
  EXPECT_TRUE(statics::GetProperty5059(objekt.plan));
  EXPECT_FALSE(statics::GetProperty5058(objekt.plan));
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetAbdichtungUntenObjekt(objekt.plan)), "Band Brasko");
  // The form has one list for the side sheet, but the plan keeps a left and a right one; both
  // receive the same article.
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetBlechLinksObjekt(objekt.plan)), "Seite V");
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetBlechRechtsObjekt(objekt.plan)), "Seite V");
  // The top sheet was left at "Keins", which is stored as no object at all.
  EXPECT_EQ(statics::GetBlechObenObjekt(objekt.plan), nullptr);
  // Nothing in the dialog action touched this list, so this is the preselection being stored.
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetArtikel20034(objekt.plan)), "Mitte 2");

  // The next run shows what was stored.
  dialog.aktion = [](VornParameterPresenter& p) {
    EXPECT_EQ(p.sogSicherung.index, 1);
    EXPECT_FALSE(p.schwarzEloxiertEnabled);
    EXPECT_EQ(p.dichtungsband.GewaehlterText(), "Band Brasko");
    EXPECT_EQ(p.abdeckblechSeite.GewaehlterText(), "Seite V");
    EXPECT_TRUE(p.kompriband);
    EXPECT_TRUE(p.dreiecksSchaumfueller);
    p.SogSicherungGewaehlt(2);
    p.schwarzEloxiert = true;
    // Index 1 is "Band", after "Keins" at 0. Changing from "Band Brasko" to it must also clear
    // property 5055, so the flag has to be written on every OK and not just set.
    p.dichtungsband.index = 1;
    return true;
  };
  ASSERT_TRUE(Schritt());
  EXPECT_EQ(statics::GetBefestigungssystem(objekt.plan), 3);
  EXPECT_TRUE(statics::GetIsSchwarzEloxiert(objekt.plan));
  EXPECT_FALSE(statics::GetProperty5055(objekt.plan));
}

// The first run confirms values that differ from those the cancelled run picks, so a write despite
// Cancel would change the plan.
TEST_F(VornParameterTest, CancelKeepsEveryStoredChoice) {
  dialog.aktion = [](VornParameterPresenter& p) {
    p.SogSicherungGewaehlt(2);
    p.schwarzEloxiert = true;
    p.abdeckblechOben.index = 1;
    p.baumSchaumfueller = true;
    return true;
  };
  ASSERT_TRUE(Schritt());
  // The comparison covers the plan's whole stream, so it also catches a change to a streamed
  // property that no single getter here reads.
  const auto vorher = objekt.Stream();
  dialog.aktion = [](VornParameterPresenter& p) {
    p.SogSicherungGewaehlt(0);
    p.abdeckblechOben.index = 0;
    p.baumSchaumfueller = false;
    return false;
  };
  // The step returns true on Cancel as well; its result does not tell a caller whether anything
  // was stored.
  ASSERT_TRUE(Schritt());
  EXPECT_EQ(objekt.Stream(), vorher);
}

TEST_F(VornParameterTest, AStoredArticleThatIsNotOfferedKeepsThePreselection) {
  auto fremd = Bleche({{"Nicht im Katalog", btOben, 0, "2"}});
  statics::SetBlechOben(objekt.plan, fremd->At(0));
  dialog.aktion = [](VornParameterPresenter& p) {
    // The stored article has no match among the offered sheets, so the list stays at its first
    // entry and does not gain an additional one.
    EXPECT_EQ(p.abdeckblechOben.GewaehlterText(), "Keins");
    return false;
  };
  ASSERT_TRUE(Schritt());
}

}  // namespace
