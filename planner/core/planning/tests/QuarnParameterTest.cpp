// The Quarn parameter form's lists, filters and preselection, and the
// planning page's step that presets and stores its choices.

#include <gtest/gtest.h>

#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/QuarnParameter.h"
#include "planner/core/planning/tests/ParameterFormsTestSupport.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/ScriptedMessageSink.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// The defaults describe landscape modules (1; portrait is 0) without short-side clamping, a
// pairing for which adapters of kind 1 are offered.
QuarnParameterEingabe Eingabe(int ausrichtung = 1, bool kurz = false, int land = 0) {
  QuarnParameterEingabe e;
  e.unterkonstruktion = 2;
  e.kurzeSeiteKlemmung = kurz;
  e.land = land;
  e.modulausrichtung = ausrichtung;
  return e;
}

std::unique_ptr<QuarnParameterPresenter> Presenter(const QuarnParameterEingabe& e, const std::vector<Adapter>& a,
                                                   const std::vector<Blech>& b) {
  return std::make_unique<QuarnParameterPresenter>(e, Adapterliste(a), Bleche(b), DeutscherText);
}

// Where adapters of each position kind go, by orientation and short-side clamping.
struct AdapterFall {
  int ausrichtung;
  bool kurz;
  // The expected names for the top, middle and bottom position, in the order of the adapter list.
  std::vector<std::string> oben, mitte, unten;
};

TEST(QuarnParameterPresenterTest, AdaptersAreOfferedByTheirClampingCondition) {
  // The second number is the clamping kind. The last adapter has kind 1 as well, but its third
  // value keeps it out of all lists below.
  const std::vector<Adapter> adapter{{"K0", 0}, {"K1", 1}, {"K2", 2}, {"K3", 3}, {"K1-Lumora", 1, 2}};
  const std::vector<AdapterFall> faelle{
      {1, false, {"K1"}, {"K0", "K1"}, {"K1", "K2"}},  // landscape, no short-side clamping
      {0, true, {"K1"}, {"K0", "K1"}, {"K1", "K2"}},   // portrait with it
      {0, false, {"K3"}, {"K3"}, {"K3"}},              // portrait without: kind 1 nowhere
      {1, true, {"K3"}, {"K3"}, {"K3"}},
  };
  for (const AdapterFall& f : faelle) {
    // Landscape without short-side clamping and portrait with it behave alike: kind 1 fits
    // everywhere, kind 0 only in the middle, kind 2 only at the bottom. The other two pairings
    // leave kind 3 alone in all three positions.
    SCOPED_TRACE(std::to_string(f.ausrichtung) + (f.kurz ? " kurz" : ""));
    const auto p = Presenter(Eingabe(f.ausrichtung, f.kurz), adapter, {});
    EXPECT_EQ(p->obereAdapter.texte, f.oben);
    EXPECT_EQ(p->mittlereAdapter.texte, f.mitte);
    EXPECT_EQ(p->untereAdapter.texte, f.unten);
    // Adapters have no entry for none, so index 0 is already a real article.
    EXPECT_EQ(p->obereAdapter.index, 0);
    EXPECT_EQ(p->obereAdapter.Gewaehlt(), p->obereAdapter.artikel[0]);
  }
}

TEST(QuarnParameterPresenterTest, SheetsAreOfferedByLineSystemAndCountry) {
  // A sheet without set data passes the filter everywhere. The others need a fitting line and
  // system before their country list counts, so "Vorn" and "System 2" stay out even for country 7.
  const std::vector<Blech> bleche{
      {"ohne Set", btOben},
      {"IT", btOben, 0, "1", 1, "4"},
      {"DE FR", btOben, 0, "1", 3, "3,5"},
      {"Vorn", btOben, 0, "2"},
      {"System 2", btOben, 0, "1", 2},
      {"kaputt", btOben, 0, "1", 1, "4,x"},
  };
  struct Fall {
    int land;
    std::vector<std::string> oben;
  };
  // Country 3 finds the sheet listed under 4, but not the one with "4,x": one unreadable entry
  // drops the whole list. Countries 0 and 1 are both served by "3,5", and 2 by neither. For 7 the
  // country list is not applied, so the unreadable one appears too.
  for (const Fall& f : std::vector<Fall>{{3, {"Keins", "ohne Set", "IT"}},
                                         {0, {"Keins", "ohne Set", "DE FR"}},
                                         {1, {"Keins", "ohne Set", "DE FR"}},
                                         {2, {"Keins", "ohne Set"}},
                                         {7, {"Keins", "ohne Set", "IT", "DE FR", "kaputt"}}}) {
    SCOPED_TRACE(f.land);
    EXPECT_EQ(Presenter(Eingabe(1, false, f.land), {}, bleche)->obereAbdeckung.texte, f.oben);
  }
}

TEST(QuarnParameterPresenterTest, CombosByKindAndTheirPreselection) {
  const auto p = Presenter(Eingabe(), {},
                           {{"O1", btOben}, {"O2", btOben}, {"U1", btUnten}, {"U2", btUnten}, {"U3", btUnten},
                            {"U4", btUnten}, {"L1", btLinks}, {"F1", btFueller}, {"F2", btFueller},
                            {"AS", btAbdichtungSeitlich}, {"AO", btAbdichtungOben}, {"Feld", btFeld}});
  // "Keins" stands at index 0, and the second entry is preselected, so a cover is chosen as soon
  // as there is one.
  EXPECT_EQ(p->obereAbdeckung.GewaehlterText(), "O1");
  // Five entries with "Keins": the fourth is preselected.
  EXPECT_EQ(p->untereAbdeckung.GewaehlterText(), "U3");
  EXPECT_EQ(p->linkeAbdeckung.GewaehlterText(), "L1");
  // Only "Keins": the second entry does not exist, so nothing but it is chosen.
  EXPECT_EQ(p->rechteAbdeckung.texte, std::vector<std::string>{"Keins"});
  // "Keins" has no article behind it, hence the null.
  EXPECT_EQ(p->rechteAbdeckung.Gewaehlt(), nullptr);
  // The filler has no entry "none".
  EXPECT_EQ(p->wellblechfueller.texte, (std::vector<std::string>{"F1", "F2"}));
  EXPECT_EQ(p->wellblechfueller.GewaehlterText(), "F1");
  // Unlike the covers, this combo starts at "Keins" although a sheet for it is in the list.
  EXPECT_EQ(p->seitlicheAbdichtung.GewaehlterText(), "Keins");
  EXPECT_EQ(p->obereAbdichtung.texte, (std::vector<std::string>{"Keins", "AO"}));

  // "Keins", U1 and U2 make three entries, so there is no fourth to preselect and the choice falls
  // back to the last.
  const auto kurz = Presenter(Eingabe(), {}, {{"U1", btUnten}, {"U2", btUnten}});
  EXPECT_EQ(kurz->untereAbdeckung.GewaehlterText(), "U2") << "fewer than four entries: the last";
}

class QuarnParameterSchrittTest : public ::testing::Test {
 protected:
  struct Dialog : QuarnParameterDialog {
    // Plays the user's input while the dialog is shown. Left empty, the preselection goes on
    // unchanged.
    std::function<void(QuarnParameterPresenter&)> aktion;
    int gezeigt = 0;
    void Zeigen(QuarnParameterPresenter& p) override {
      ++gezeigt;
      if (aktion) aktion(p);
    }
  };

  ParameterListenQuelle Quelle() {
    ParameterListenQuelle q;
    // Sends the step through abruf instead of local data. The callback holds this, so the source
    // must not outlive the fixture.
    q.lokal = false;
    q.abruf = [this](const std::string& member) {
      // Both pointers are cast to the common base because the two branches of the conditional need
      // one type.
      TUniversalList* list = member == "getAdapter" ? static_cast<TUniversalList*>(adapter.get())
                                                    : static_cast<TUniversalList*>(bleche.get());
      return list->SaveToVariant(true, "", 17);
    };
    return q;
  }

  // Kind 1 fits all three positions under the default input, so this one adapter is preselected at
  // the top, in the middle and at the bottom.
  std::unique_ptr<TLumoraHooks> adapter = Adapterliste({{"A1", 1}});
  std::unique_ptr<TQuarnBleche> bleche =
      Bleche({{"Oben 250", btOben, 250}, {"Unten 180", btUnten, 180}, {"Links", btLinks}, {"Rechts", btRechts},
              {"Fueller", btFueller}, {"Seite", btAbdichtungSeitlich}, {"AbdOben", btAbdichtungOben}});
  PlanObjekt objekt;
  Dialog dialog;
  testing_support::ScriptedMessageSink sink;
};

TEST_F(QuarnParameterSchrittTest, PlacingAFieldStoresEverythingAndGivesTheMargins) {
  statics::SetModulausrichtung(objekt.plan, 1);
  // Landscape keeps this flag, so the dialog must open with it set. In portrait the step clears it
  // first.
  SetProperty5052(objekt.plan, true);
  dialog.aktion = [](QuarnParameterPresenter& p) {
    EXPECT_TRUE(p.tritthilfe) << "preset from 5052";
    p.obereAbdichtung.index = 1;
    p.eckbleche = true;
  };
  QuarnMindestabstaende m;
  ASSERT_TRUE(QuarnParameterSchritt(objekt.plan, Eingabe(), Quelle(), DeutscherText, dialog, sink,
                                    QuarnAnlass::FeldPlatzieren, &m));
  EXPECT_EQ(dialog.gezeigt, 1);
  // The size of the chosen sheet is added to a fixed distance: 700 + 250 = 950 at the top, 1050 +
  // 180 = 1230 at the bottom. The sides come to 500.
  EXPECT_EQ(m.oben, 700 + 250);
  EXPECT_EQ(m.unten, 1050 + 180);
  EXPECT_EQ(m.links, 500);
  EXPECT_EQ(m.rechts, 500);
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetAdapterOben(objekt.plan)), "A1");
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetBlechLinksObjekt(objekt.plan)), "Links");
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetAbdichtungObenObjekt(objekt.plan)), "AbdOben");
  // The filler is stored in the slot for the lower sealing.
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetAbdichtungUntenObjekt(objekt.plan)), "Fueller");
  EXPECT_EQ(statics::GetAbdichtungSeitlichObjekt(objekt.plan), nullptr) << "Keins removes it";
  EXPECT_TRUE(statics::GetEckBleche(objekt.plan));
  EXPECT_TRUE(statics::GetProperty5052(objekt.plan));
}

TEST_F(QuarnParameterSchrittTest, WhatEachSituationStores) {
  // Everything chosen first; then each situation runs with every cover and
  // sealing set to "Keins" (the adapter stays: it has no such entry).
  struct Fall {
    QuarnAnlass anlass;
    bool obenWeg, seiteWeg, linksWeg, fuellerBleibt;
  };
  // Quer writes the top and bottom covers, the side sealing and the filler but leaves the left
  // cover. Hochkant leaves all of these as they were. FeldPlatzieren writes the whole set.
  for (const Fall& f : std::vector<Fall>{{QuarnAnlass::Quer, true, true, false, false},
                                         {QuarnAnlass::Hochkant, false, false, false, true},
                                         {QuarnAnlass::FeldPlatzieren, true, true, true, false}}) {
    PlanObjekt o;
    // This sealing starts at "Keins". Without the choice nothing would be stored, and its later
    // removal could not be seen.
    dialog.aktion = [](QuarnParameterPresenter& p) { p.seitlicheAbdichtung.index = 1; };
    ASSERT_TRUE(QuarnParameterSchritt(o.plan, Eingabe(), Quelle(), DeutscherText, dialog, sink,
                                      QuarnAnlass::FeldPlatzieren));
    dialog.aktion = [](QuarnParameterPresenter& p) {
      for (ParameterAuswahl* c : {&p.obereAbdeckung, &p.untereAbdeckung, &p.linkeAbdeckung, &p.rechteAbdeckung,
                                  &p.obereAbdichtung, &p.seitlicheAbdichtung}) {
        c->index = 0;
      }
      // The filler has no entry for none, so an empty choice is made with index -1.
      p.wellblechfueller.index = -1;
    };
    ASSERT_TRUE(QuarnParameterSchritt(o.plan, Eingabe(), Quelle(), DeutscherText, dialog, sink, f.anlass));
    EXPECT_EQ(statics::GetBlechObenObjekt(o.plan) == nullptr, f.obenWeg);
    EXPECT_EQ(statics::GetBlechUntenObjekt(o.plan) == nullptr, f.obenWeg);
    EXPECT_EQ(statics::GetAbdichtungSeitlichObjekt(o.plan) == nullptr, f.seiteWeg);
    EXPECT_EQ(statics::GetBlechLinksObjekt(o.plan) == nullptr, f.linksWeg);
    EXPECT_EQ(statics::GetAbdichtungUntenObjekt(o.plan) != nullptr, f.fuellerBleibt);
    EXPECT_NE(statics::GetAdapter(o.plan), nullptr);
  }
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(QuarnParameterSchrittTest, PortraitClearsTheStepAidBeforeThePreset) {
  statics::SetModulausrichtung(objekt.plan, 0);
  SetProperty5052(objekt.plan, true);
  statics::SetDripStop(objekt.plan, true);
  dialog.aktion = [](QuarnParameterPresenter& p) {
    // The step clears 5052 before the dialog is filled, so the user does not see the old value.
    // The drip stop flag is not affected and arrives as a preset.
    EXPECT_FALSE(p.tritthilfe);
    EXPECT_TRUE(p.wellblecheAntiKondens);
  };
  ASSERT_TRUE(
      QuarnParameterSchritt(objekt.plan, Eingabe(0), Quelle(), DeutscherText, dialog, sink, QuarnAnlass::Hochkant));
  EXPECT_FALSE(statics::GetProperty5052(objekt.plan));
}

TEST_F(QuarnParameterSchrittTest, AListThatCannotBeLoadedEndsTheStepWithoutChanges) {
  statics::SetModulausrichtung(objekt.plan, 0);
  // Portrait with 5052 set is the case in which the step clears the flag. The unchanged stream at
  // the end therefore shows that the lists are loaded before the plan is touched.
  SetProperty5052(objekt.plan, true);
  const auto vorher = objekt.Stream();
  ParameterListenQuelle q;
  q.lokal = false;
  // The exception must not leave the step. It becomes one error message that contains its text,
  // the result is false, and the dialog does not open.
  q.abruf = [](const std::string&) -> platform::Variant { throw std::runtime_error("Verbindung abgelehnt"); };
  EXPECT_FALSE(
      QuarnParameterSchritt(objekt.plan, Eingabe(0), q, DeutscherText, dialog, sink, QuarnAnlass::FeldPlatzieren));
  EXPECT_EQ(dialog.gezeigt, 0);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_NE(sink.Shown()[0].Text.find("Verbindung abgelehnt"), std::string::npos);
  EXPECT_EQ(objekt.Stream(), vorher);
}

}  // namespace
